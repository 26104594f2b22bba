#pragma once
// Cadastro de Bancos: the banks and their collection settings, with a help box listing the codes of the
// banks whose collection files the system knows.
#include "Cadastro.h"

class QPlainTextEdit;

namespace masterdata {

class TCad_bancos : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_bancos(QWidget* owner);

    QPlainTextEdit* Memo1 = nullptr;

    void Comp_inclusao() override;
    void Comp_alteracao() override;
    void AbaSuperiorClick() override;
    void wwDBGrid1DblClick() override {}

    // The help lines of a field ("CARTEIRA", "COMANDO"...) for a bank's name; none for other names.
    static QStringList LinhasDeAjuda(const QString& campo, const QString& banco);

private:
    // "Conta" in place of "Tipo Insc." for the one bank whose assignor is identified by account.
    void ajustaLayout();
    void mostraAjuda(const QString& campo);
};

} // namespace masterdata
