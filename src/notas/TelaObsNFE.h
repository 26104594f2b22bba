#pragma once
// "Observações NFe": the observations of a nota before it goes to the NF-e generator. "OK" with text
// confirms it (ModalResult mrOk); "OK" with nothing typed, "Cancelar" and the close box leave it unconfirmed.
#include "platform/vcl/Form.h"

#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace notas {

class TFObsNFE : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFObsNFE(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancelar"

    void BitBtn1Click();
    void BitBtn2Click();

    // The memo's lines as typed (an empty memo has none).
    QStringList Linhas() const;
};

// The one the program made at its start, then the one of the last hand-off.
extern QPointer<TFObsNFE> FObsNFE;

} // namespace notas
