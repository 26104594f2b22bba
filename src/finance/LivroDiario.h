#pragma once
// What the cash book and the patrimonial ledger share: every movement is booked against an account of the
// plan and keeps a nature ("Crédito" for a new one), and the book's day balances, a table of its own, show
// on a page after maintenance and are read again after each save.
#include "Livro.h"

class QLabel;
class QVBoxLayout;

namespace finance {

// The day balances of one book: their table, the page's caption, the captions of the entry (`CREDITO`)
// and exit (`DEBITO`) columns, the amounts' format and the columns after the balance.
struct SaldosDoLivro {
    QString tabela;
    QString pagina;
    QString entrada, saida;
    QString formato;
    std::vector<vcl::GridColumn> depois = {};
};

class TLivroDiario : public TLivro {
    Q_OBJECT
public:
    TLivroDiario(QWidget* owner, const DescricaoLivro& descricao, SaldosDoLivro saldos);
    ~TLivroDiario() override;

    // The balances shown on their page.
    bde::Table* wwTbl_saldos = nullptr;
    bde::DataSource* wwsrc_saldos = nullptr;

    // The account of the plan and its name (each book places them on its maintenance page).
    vcl::TwwDBLookupCombo* wwDBLookupCombo_conta = nullptr;
    QLabel* Label_conta = nullptr;

    // The balances page.
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo2 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS2 = nullptr;

    // The saved nature of the current movement (its day, amount and account are the book's).
    QString DebCreAnterior;

    void FormShow() override;

protected:
    // The account box over the plan (its code, name and nature; the name first when `nomePrimeiro`) and
    // the name beside it.
    void montaConta(QWidget* pagina, bool nomePrimeiro);
    void montaOutrasPaginas() override;
    // Controls of the balances page below its grid.
    virtual void completaSaldos(QWidget* /*pagina*/, QVBoxLayout* /*layout*/) {}
    std::vector<bde::Table*> renovadas() const override;
    void aoIncluir() override;
    void guardaAnteriores() override;
    void depoisDeGravar() override;

private:
    const SaldosDoLivro m_saldos;
};

} // namespace finance
