/*
 * Prints a stock report that sets two copies of the product and adjustment tables side by side,
 * one from the Matriz folder and one from the Filial folder. For each product in the code range it
 * prints the current balance, one line per operation code and, if there were such codes, the
 * available balance, which also feeds the grand totals. The index currency is the current row of
 * the Indice table shared through core::T_Inicial: the combo box moves that row and the report
 * reads it. The helpers that set ranges rely on the index orders chosen at the start of
 * Bbtn_gerarClick.
 */
#include "RelEstoque.h"

#include "EstoqueAjuste.h"
#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/MaskEdit.h"
#include "printers/printfast.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masterdata {

namespace relestoque {

// Both folders serve as database names for files of the same name, so the folder alone decides
// whether a table object reads the head office or the branch.
const QString kMatriz = QStringLiteral("c:\\Sistema\\Tabelas\\Matriz");
const QString kFilial = QStringLiteral("c:\\Sistema\\Tabelas\\Filial");

// The new table has dono as its parent, so it lives as long as the form. It is returned closed;
// FormShow and Bbtn_gerarClick open it.
bde::Table* tabelaRel(QObject* dono, const char* nome, const QString& banco, const QString& arquivo) {
    auto* t = new bde::Table(dono);
    t->setObjectName(QLatin1String(nome));
    t->SetDatabaseName(banco);
    t->SetTableName(arquivo);
    return t;
}

rtl::Currency quantiaDe(const bde::Table& t, const char* campo) {
    return rtl::Currency::fromDouble(t.FieldByName(QLatin1String(campo)).AsFloat());
}

// The net quantity of a product's adjustment rows with one operation code, in a table's copy.
rtl::Currency liquidoDe(bde::Table& ajustes, const QString& produto, const QString& indice) {
    // Equal ends keep just the rows of this product and code, which needs the Produto/Indice order
    // set by Bbtn_gerarClick. Entries of 10 and 5 with an exit of 3 give 12; more out than in
    // gives a negative result. The range replaces the one already on the table and moves its
    // cursor, so a caller must not be walking the same table.
    ajustes.SetRange({produto, indice}, {produto, indice});
    rtl::Currency q;
    for (ajustes.First(); !ajustes.Eof(); ajustes.Next())
        q += quantiaDe(ajustes, "QT_ENTRADA") - quantiaDe(ajustes, "QT_SAIDA");
    ajustes.CancelRange();
    return q;
}

// Pads on the left to six characters: "42" becomes "000042" and an empty text becomes "000000". A
// longer text is only trimmed, not cut.
QString padraoCodigo(const QString& texto) {
    QString c = texto.trimmed();
    while (c.size() < 6)
        c.prepend(QLatin1Char('0'));
    return c;
}

} // namespace relestoque

using namespace relestoque;

TRelEstoque::TRelEstoque(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelEstoque"));
    SetCaption(QStringLiteral("Relatório Estoque Geral"));
    SetPosition(vcl::poScreenCenter);

    DeclaraAjusEstq();
    Produtos = tabelaRel(this, "Produtos", kMatriz, QStringLiteral("Acadprod.DB"));
    Produtos1 = tabelaRel(this, "Produtos1", kFilial, QStringLiteral("Acadprod.DB"));
    Ajustes = tabelaRel(this, "Ajustes", kMatriz, QStringLiteral("Ajusestq.DB"));
    Ajustes1 = tabelaRel(this, "Ajustes1", kFilial, QStringLiteral("Ajusestq.DB"));
    CFOP = tabelaRel(this, "CFOP", QStringLiteral("KALMIRO"), QStringLiteral("Acadcfop.DB"));
    PrintFast1 = new printers::TPrintFast(this);

    Edit1 = new vcl::TMaskEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Together with 999999 below, the starting range takes in the six-digit codes from 000001 up.
    Edit1->setText(QStringLiteral("000001"));
    Edit2 = new vcl::TMaskEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setText(QStringLiteral("999999"));
    cbIndice = new QComboBox(this);
    cbIndice->setObjectName(QStringLiteral("cbIndice"));
    rbCusto = new QRadioButton(QStringLiteral("C"), this);
    rbCusto->setObjectName(QStringLiteral("rbCusto"));
    rbVenda = new QRadioButton(QStringLiteral("V"), this);
    rbVenda->setObjectName(QStringLiteral("rbVenda"));
    rbVenda->setChecked(true);
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    Bbtn_gerar->setAutoDefault(false);
    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    Bbtn_sair->setAutoDefault(false);

    auto* produtos = new QGroupBox(QStringLiteral("Produtos"), this);
    auto* lp = new QHBoxLayout(produtos);
    lp->addWidget(Edit1);
    lp->addWidget(new QLabel(QStringLiteral("até"), produtos));
    lp->addWidget(Edit2);
    auto* indice = new QGroupBox(QStringLiteral("Índice"), this);
    (new QHBoxLayout(indice))->addWidget(cbIndice);
    auto* preco = new QGroupBox(QStringLiteral("Preço"), this);
    auto* lpr = new QHBoxLayout(preco);
    lpr->addWidget(rbCusto);
    lpr->addWidget(rbVenda);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(produtos);
    v->addWidget(indice);
    v->addWidget(preco);
    v->addLayout(botoes);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Bbtn_gerar);

    OnExit(Edit1, [this] { Edit1->setText(padraoCodigo(Edit1->text())); });
    OnExit(Edit2, [this] { Edit2->setText(padraoCodigo(Edit2->text())); });
    // The choice is kept nowhere else: it moves the shared Indice row, from which Bbtn_gerarClick
    // takes the currency, value and date. The activated signal comes from the user's choice and
    // not from setCurrentIndex, so filling the list does not trigger it.
    connect(cbIndice, &QComboBox::activated, this, [this](int i) {
        bde::Table* ind = core::T_Inicial->Indice;
        const QVariant id = cbIndice->itemData(i);
        if (id.isValid()) ind->GotoRowId(id.toLongLong());
    });
    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TRelEstoque::~TRelEstoque() = default;

void TRelEstoque::listaIndices() {
    bde::Table* ind = core::T_Inicial->Indice;
    if (!ind->Active()) ind->Open();
    // The loop below moves the shared cursor, so the current row's id is kept first; -1 marks an
    // empty table.
    const qint64 atual = ind->IsEmpty() ? -1 : ind->CurrentRow().id;
    cbIndice->clear();
    // Each item carries its row id, so two entries with the same currency and date still lead to
    // their own rows.
    for (ind->First(); !ind->Eof(); ind->Next())
        cbIndice->addItem(
            ind->FieldByName(QStringLiteral("MOEDA")).AsString() + QLatin1Char(' ') +
                ind->FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
            ind->CurrentRow().id);
    // Puts the shared table back on the row it had and shows the same row in the combo box, so
    // opening the form does not change the currency in use.
    if (atual >= 0) {
        ind->GotoRowId(atual);
        cbIndice->setCurrentIndex(cbIndice->findData(atual));
    }
}

void TRelEstoque::FormShow() {
    for (bde::Table* t : {Produtos, Produtos1, Ajustes, Ajustes1, CFOP})
        if (!t->Active()) t->Open();
    listaIndices();
}

void TRelEstoque::FormActivate() {
    Edit1->setFocus();
}

void TRelEstoque::Bbtn_gerarClick() {
    // Opens whatever is not open yet, so the report does not depend on FormShow having left the
    // tables open.
    for (bde::Table* t : {Produtos, Produtos1, Ajustes, Ajustes1, CFOP})
        if (!t->Active()) t->Open();
    Produtos->Refresh();
    Produtos->SetIndexFieldNames(QStringLiteral("CODIGO"));
    // The codes are padded again here because the button can be triggered by its shortcut before a
    // field's exit handler has run. In text order an unpadded "42" would come after "000999".
    Produtos->SetRange({padraoCodigo(Edit1->text())}, {padraoCodigo(Edit2->text())});
    // The branch's products get no range: they are looked up one at a time with FindKey, which
    // needs the CODIGO order.
    Produtos1->SetIndexFieldNames(QStringLiteral("CODIGO"));
    // This order serves two kinds of range: product alone, to collect the codes, and product with
    // code, in liquidoDe.
    Ajustes->SetIndexName(QStringLiteral("Produto/Indice"));
    Ajustes1->SetIndexName(QStringLiteral("Produto/Indice"));

    core::TT_Inicial* f = core::T_Inicial;
    bde::Table* par = f->wwtbl_parametros;
    if (!par->Active()) par->Open();
    bde::Table* ind = f->Indice;
    if (!ind->Active()) ind->Open();
    const QString moeda = ind->IsEmpty() ? QString() : ind->FieldByName(QStringLiteral("MOEDA")).AsString();
    // Zero stands for no currency row, and naMoeda turns it into zero amounts instead of dividing
    // by it.
    const double valorMoeda = ind->IsEmpty() ? 0 : ind->FieldByName(QStringLiteral("VALOR")).AsFloat();
    // One field name is used for both copies, so head office and branch are valued by the same
    // kind of price, each from its own table.
    const char* campoPreco = rbCusto->isChecked() ? "PRECO_CUST" : "PRECO_VEND";
    const QString mascara = QStringLiteral("###,##0.00");

    printers::TPrintFast& pf = *PrintFast1;
    pf.HeaderData.Title1 =
        par->IsEmpty() ? QString() : par->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    pf.HeaderData.Title2 = QStringLiteral("Relatório Estoque Geral");
    pf.HeaderData.ColHeader1 = QStringLiteral("CÓDIGO,2;NOME DO PRODUTO,10");
    pf.HeaderData.Left2 =
        ind->IsEmpty()
            ? QString()
            : moeda +
                  ind->FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                  QLatin1Char(' ') + pf.FormataNumero(mascara, valorMoeda).trimmed();
    pf.PageWidth = 132;
    pf.QtLines = 65;
    pf.PageHeader = true;
    pf.Preview = true;
    printers::ConfImpr(pf, *par);
    // A report that could not start (the user has been told why) prints nothing at all.
    if (!pf.Inicia()) return;

    const auto numero = [&](double v, int coluna, bool fim) {
        pf.Imprime(QString(), pf.FormataNumero(mascara, v), coluna, fim);
    };
    // A value in the index currency; a currency worth nothing gives nothing.
    const auto naMoeda = [&](double reais) { return valorMoeda != 0 ? reais / valorMoeda : 0.0; };
    // The six columns of a line: quantity, value and value in the currency, head office then branch.
    const auto colunas = [&](rtl::Currency q, double p, rtl::Currency qf, double pf_) {
        // Each side is valued at its own price. With 10 at 2.50 and a currency worth 5, the head
        // office's columns show 10, 25 and 5.
        const double v = q.toDouble() * p, vf = qf.toDouble() * pf_;
        numero(q.toDouble(), 47, false);
        numero(v, 62, false);
        numero(naMoeda(v), 77, false);
        numero(qf.toDouble(), 92, false);
        numero(vf, 107, false);
        numero(naMoeda(vf), 122, true);
    };

    // Quantities add up in fixed point; the values are products of a quantity and a price and add
    // up as doubles.
    rtl::Currency tq, tqf;
    double tv = 0, tvf = 0;
    {
        pf.ImprimeCodigo(printers::Comprimido);
        for (Produtos->First(); !Produtos->Eof(); Produtos->Next()) {
            const QString codigo = Produtos->FieldByName(QStringLiteral("CODIGO")).AsString();
            const double p = Produtos->FieldByName(QLatin1String(campoPreco)).AsFloat();
            // FindKey also places Produtos1 on the product, so it has to run before the price and
            // balance are read. A product unknown to the branch counts there with price and
            // balance zero.
            const bool naFilial = Produtos1->FindKey({codigo});
            const double pfi = naFilial ? Produtos1->FieldByName(QLatin1String(campoPreco)).AsFloat() : 0;
            const rtl::Currency atual = quantiaDe(*Produtos, "SALDO_ATU");
            const rtl::Currency atualf = naFilial ? quantiaDe(*Produtos1, "SALDO_ATU") : rtl::Currency();
            // The available balances start from the current ones, and the loop over the codes
            // adjusts them.
            rtl::Currency a = atual, af = atualf;

            pf.Imprime(QString(), codigo, 2, false);
            // 33 characters from column 10 end at column 42, clear of the first amount at 47.
            pf.Imprime(QString(), Produtos->FieldByName(QStringLiteral("NOME")).AsString().left(33), 10,
                       false);
            pf.Imprime(QString(), QStringLiteral("SALDO"), 52, false);
            pf.Imprime(QString(), QStringLiteral("R$"), 70, false);
            // Subtracting the length aligns the name on the right: three letters start at 84 and
            // end just before column 87, and the second one ends at the page edge.
            pf.Imprime(QString(), moeda, 87 - int(moeda.size()), false);
            pf.Imprime(QString(), QStringLiteral("SALDO"), 97, false);
            pf.Imprime(QString(), QStringLiteral("R$"), 115, false);
            pf.Imprime(QString(), moeda, 132 - int(moeda.size()), true);
            pf.Imprime(QString(), QStringLiteral("SALDO ATUAL"), 4, false);
            colunas(atual, p, atualf, pfi);

            // The head office's operation codes of the product, in order, one line each.
            QStringList indices;
            // A range on the product alone returns its rows sorted by code, so equal codes are
            // neighbours and comparing with the last one collected removes repeats: A, A, B gives
            // A, B. The codes are collected first because liquidoDe sets its own ranges on this
            // same table.
            Ajustes->SetRange({codigo}, {codigo});
            for (Ajustes->First(); !Ajustes->Eof(); Ajustes->Next()) {
                const QString i = Ajustes->FieldByName(QStringLiteral("INDICE")).AsString();
                if (indices.isEmpty() || indices.last() != i) indices << i;
            }
            Ajustes->CancelRange();
            for (const QString& i : indices) {
                const rtl::Currency q = liquidoDe(*Ajustes, codigo, i);
                const rtl::Currency qf = liquidoDe(*Ajustes1, codigo, i);
                CFOP->SetIndexFieldNames(QStringLiteral("CODIGO"));
                // A code missing from CFOP still gets its line, with a blank description, but does
                // not change the available balance.
                const bool achou = CFOP->FindKey({i});
                pf.Imprime(QString(),
                           achou ? CFOP->FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString(), 4,
                           false);
                colunas(q, p, qf, pfi);
                // Codes marked "Sim" alone move the available balance. With a balance of 10, 2 in
                // and 5 out give -3 and leave 7; under another code the same -3 is printed and the
                // balance stays 10.
                if (achou &&
                    CFOP->FieldByName(QStringLiteral("FORA_ESTB")).AsString() == QLatin1String("Sim")) {
                    a += q;
                    af += qf;
                }
            }
            // Without codes the available balance equals the current one already printed, so the
            // extra lines are left out.
            if (!indices.isEmpty()) {
                pf.Imprime(QString(), pf.RepeteCaractere(QLatin1Char('-'), 128), 4, true);
                pf.Imprime(QString(), QStringLiteral("DISPONIVEL"), 4, false);
                colunas(a, p, af, pfi);
            }
            // The totals take the available balance, also for products without codes. Values are
            // added product by product because each has its own price, so they cannot be worked
            // out from the total quantity.
            tq += a;
            tqf += af;
            tv += a.toDouble() * p;
            tvf += af.toDouble() * pfi;
            pf.Imprime(QString(), QString(), 0, true);
        }
        Produtos->CancelRange();
    }
    pf.Imprime(QString(), QString(), 0, true);
    // 128 dashes from column 4 reach column 131, the last of the page.
    pf.Imprime(QString(), pf.RepeteCaractere(QLatin1Char('-'), 128), 4, true);
    pf.Imprime(QString(), QStringLiteral("TOTAL GERAL"), 4, false);
    numero(tq.toDouble(), 47, false);
    numero(tv, 62, false);
    numero(naMoeda(tv), 77, false);
    numero(tqf.toDouble(), 92, false);
    numero(tvf, 107, false);
    numero(naMoeda(tvf), 122, true);
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace masterdata
