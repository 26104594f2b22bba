#pragma once
// "Arquivos - SINTEGRA": the magnetic file of the Sintegra system for a period (records 10, 11, one 50 per
// sale document and 90, 126 characters each) written to c:\Sistema\ or to drive A and shown on screen.
#include "platform/vcl/Form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace bde {
class Query;
class Table;
} // namespace bde

namespace vcl {
class TMaskEdit;
class TRichView;
} // namespace vcl

namespace exchange {

class TGeraSintegra : public vcl::TForm {
    Q_OBJECT
public:
    explicit TGeraSintegra(QWidget* owner);

    vcl::TMaskEdit* DataI = nullptr; // "Período" ... "á" ...
    vcl::TMaskEdit* DataF = nullptr;
    QLineEdit* Logradouro = nullptr;
    QLineEdit* Nro = nullptr;
    QLineEdit* Cont = nullptr;
    QLineEdit* Estado = nullptr;
    QCheckBox* CheckBox1 = nullptr;      // "Salvar no Disquete"
    vcl::TRichView* RichEdit1 = nullptr; // "Visualização do Arquivo"
    QPushButton* Button1 = nullptr;      // "&Gerar"
    QPushButton* Button2 = nullptr;      // "&Sair"
    QProgressBar* ProgressBar1 = nullptr;

    bde::Table* tbl_parametros = nullptr;
    bde::Query* qry_vendas = nullptr;
    bde::Table* tbl_itens = nullptr;
    bde::Table* tbl_clientes = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void DataIKeyDown(QWidget* controle, int& key);
    void Button1KeyDown(QWidget* botao, int& key);

    void Gera10();
    void Gera11();
    void Gera50();
    void Gera90();

private:
    // The records of the file being built, shown in RichEdit1 once it is whole.
    QStringList m_registros;
    int m_documentos = 0;
    // Why the file cannot be written (a document whose amount the record cannot hold), empty when it can.
    QString m_erro;
};

void RegistraSintegra();

} // namespace exchange
