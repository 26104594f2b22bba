#pragma once
// The flow of a book day by day, shared by the cash book and the patrimonial ledger: each day's opening
// balance read from the book's day balances, its movements under the entry or exit column, and the day's
// totals, previous and current balances; as a text report and as a band report.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

namespace bde {
class Table;
}
namespace vcl {
class TwwDBLookupComboDlg;
}

namespace reports {

class ImpressoraTexto;

// The day balances of a book (SLDCAIXA, Sldconta: one row per day, in date order), read apart from the
// screens' datasets.
class SaldosDoLivro {
public:
    explicit SaldosDoLivro(const QString& tabela);
    ~SaldosDoLivro();
    // False when the day has no row. Otherwise `abertura` is the SALDO of the row before the day's (0 when
    // the day's is the first) and `fechamento` the day's own SALDO.
    // `anterior` tells whether there is a row before the day's.
    bool Dia(const QDate& dia, double& abertura, double& fechamento, bool* anterior = nullptr);

private:
    std::unique_ptr<bde::Table> m_saldos;
};

// What tells the cash and the ledger text flows apart.
struct OpcoesFluxoTexto {
    QString titulo;       // Title2
    QString colunas;      // ColHeader1
    QString saldoInicial; // the opening line's text before the date
    QString tabelaSaldos;
    QString esquerda3; // Left3, "" for none
    QString empresa, periodo;
    int linhas = 60; // QtLines
    // The text at column 12 of a movement: its history's description or its account's name.
    std::function<QString(bde::Table&)> descricao;
    // Whether a movement goes under the first value column; none: its DEB_CRE is "Débito" (the ledger).
    std::function<bool(bde::Table&)> primeiraColuna;
};

// The cash book's columns: a movement under "Entrada" when it enters the cash by the one rule of the
// books (its DEB_CRE under the parameters CAIX_DEBI and CAIX_CRED), as its day's balance counted it.
std::function<bool(bde::Table&)> EntradaNoCaixa();

// Prints the movements (in date order) day by day: 97 condensed columns, no grand total.
void RelFluxo(ImpressoraTexto& pf, bde::Table& movimentos, const OpcoesFluxoTexto& o);

// What tells the cash and the ledger band flows apart.
struct OpcoesFluxoGrafico {
    QString titulo;
    QString tabelaSaldos;
    QString entrada, saida; // the value columns' captions
    bool caixa = true;      // two-line detail with the account; the day footer has the balance only
    QString contabilidade;  // the bold location line of the page header, "" for none
    std::function<QString(bde::Table&)> nomeConta;
    std::function<QString(bde::Table&)> historico; // the cash detail's second line
    std::function<bool(bde::Table&)> primeiraColuna; // as in OpcoesFluxoTexto
    // The query of the flow with its criteria as bound values.
    QString sql;
    std::vector<std::pair<QString, QVariant>> parametros;
    QString data1, data2;
};

// The band flow: the opening balance looked up whenever the page header prints, a group per day, the
// movements under their column and the day's footer.
class TRel_Fluxo : public TRel_Base {
    Q_OBJECT
public:
    TRel_Fluxo(QWidget* owner, const OpcoesFluxoGrafico& o, const QString& nome);
    ~TRel_Fluxo() override;

private:
    void montaFluxo();
    void mostraSaldo(const QString& debito, const QString& credito, double valor);
    OpcoesFluxoGrafico m_o;
    SaldosDoLivro m_saldos;
    qint64 m_debitos = 0, m_creditos = 0;
};

// A balance in fixed notation with two decimals ("0,00").
QString TextoSaldo(double valor);

// A text of the row read from a register by the row's code, each code read once per report.
std::function<QString(bde::Table&)> TextoGuardado(const QString& campo, const QString& tabela,
                                                  const QString& resultado);

// What the cash and the ledger report screens share: the report kinds "Relatórios", the group "Contas"
// with the account box over the plan of accounts and "Todas as Contas", and the totals per account.
class TSelR_Livro : public TSelR_Base {
    Q_OBJECT
public:
    TSelR_Livro(QWidget* owner, const QString& titulo, const QStringList& tipos);

    QGroupBox* GroupContas = nullptr;
    vcl::TwwDBLookupComboDlg* Edit_Conta = nullptr;
    QLabel* Label_conta = nullptr; // the account's name
    QCheckBox* CheckBox2 = nullptr;

    void FormActivate() override;
    // The period as the band reports show it and bind it.
    std::vector<std::pair<QString, QVariant>> ParametrosPeriodo() const;
    QString TextoPeriodo() const;
    int LinhasPorPagina() const;
    QString Empresa() const;

protected:
    // The account box's criterion: "Todas" or the code typed, and the code bound (first 8 characters).
    bool TodasAsContas() const;
    QString ContaEscolhida() const;
    // The totals per account of a movements table: the accounts' groups, their days and the amounts.
    DefinicaoRelatorio DefinicaoTotais(const QString& titulo, const QString& tabela, bool historico,
                                       const QString& condicao,
                                       std::vector<std::pair<QString, QVariant>> parametros) const;
    QWidget* m_linhaContas = nullptr;

private:
    bool contaExit();
};

} // namespace reports
