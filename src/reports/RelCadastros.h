#pragma once
// The register listings: customers (six kinds), suppliers, sellers and carriers (synthetic and analytic),
// the simple code registers chosen by RelatorioEscolhido, the fiscal codes and the plan of accounts. Every
// listing is a band report described by a row of one table (register, order texts, columns or block,
// group, sub-detail, selection box); the screens only gather the criteria.
#include "SelecaoRelatorio.h"

namespace vcl {
class TMaskEdit;
}

namespace reports {

struct CriteriosCadastro {
    QString codigoI, codigoF; // as the edits show them
    int ordem = 0;
    QString cidade; // the customers-by-town kind
};

// The listing of a report form ("TRel_Clientes_Sint", "TRel_PlanoCta" ...); throws std::out_of_range
// for a name that is not one.
DefinicaoRelatorio DefinicaoCadastro(const QString& formulario, const CriteriosCadastro& c);
// The report form of a simple register's key ("GrupoProds" -> "TRel_GrupoProd"); empty for none.
QString FormularioSimples(const QString& chave);

// A listing screen: a code range, an order and, where there are several, the kinds; "&Gerar" shows the
// chosen kind's band report.
class TSelR_Cadastro : public TSelR_Base {
    Q_OBJECT
public:
    TSelR_Cadastro(QWidget* owner, const QString& titulo, const QString& chaveTela = {});
    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemTexto(int) const override { return false; }
    void FormActivate() override;

protected:
    void Gera() override;
    virtual CriteriosCadastro Criterios() const;
    // The report form of a kind.
    virtual QString Formulario(int tipo) const;
    // The masked range edits of the fiscal codes and the accounts, in the first row of the screen.
    void FaixaMascarada(const QString& rotulo, const QString& mascara,
                        std::pair<const char*, const char*> nomes, std::pair<QString, QString> textos,
                        vcl::TMaskEdit*& inicial, vcl::TMaskEdit*& final_);
    QStringList m_formularios;
};

class TSelR_Clientes : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_Clientes(QWidget* owner);
    QLineEdit* Edit_CidadeI = nullptr;

protected:
    CriteriosCadastro Criterios() const override;
};

class TSelR_Fornec : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_Fornec(QWidget* owner);
};

class TSelR_Vendedores : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_Vendedores(QWidget* owner);
};

class TSelR_Transp : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_Transp(QWidget* owner);
};

// The twelve simple registers, by the key the menu command left in RelatorioEscolhido.
class TSelR_Simples : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_Simples(QWidget* owner);
    QLabel* Label1 = nullptr;

protected:
    QString Formulario(int tipo) const override;
};

class TSelR_CFOP : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_CFOP(QWidget* owner);
    vcl::TMaskEdit* MEdit_I = nullptr;
    vcl::TMaskEdit* MEdit_F = nullptr;

protected:
    CriteriosCadastro Criterios() const override;
};

class TSelR_PlanoCta : public TSelR_Cadastro {
    Q_OBJECT
public:
    explicit TSelR_PlanoCta(QWidget* owner);
    // The masked account edits (named Edit_CodigoI and Edit_CodigoF on the screen).
    vcl::TMaskEdit* MEdit_CodigoI = nullptr;
    vcl::TMaskEdit* MEdit_CodigoF = nullptr;

protected:
    CriteriosCadastro Criterios() const override;
};

} // namespace reports
