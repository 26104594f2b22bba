/*
 * Values what the company owns and owes on a date and prints it in reais and in up to five other
 * currencies. The fixed asset screen keeps the goods with their paid and owed amounts;
 * TGeraEstoque runs AvaliaDia and stores stock, warehouse, receivables and payables as one Estoque
 * row per date. TFCapital then joins that row with the cash balance and the asset sums into a
 * Capital row, and TRelCapital prints that table. The order matters: the Estoque row must exist
 * before the Capital row of the same date is generated. Sums run in scaled integers, so adding
 * many amounts brings no floating point drift.
 */
#include "Capital.h"

#include "Indice.h"
#include "Periodo.h"
#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace masterdata {

namespace capital {

using bde::FieldType;

double doisDecimais(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The table stays with the main form and is shared with other screens, so callers here don't
// delete it.
bde::Table* hosp(const char* nome) {
    return core::T_Inicial->HostedDataSet(QLatin1String(nome));
}

// A separate table object has its own cursor, so moving or editing it leaves the shared one where
// it is. It comes back closed. With a parent, the caller must release() the pointer so that the
// parent alone deletes it; with nullptr the unique_ptr is the owner.
std::unique_ptr<bde::Table> tabelaPropria(const char* nome, QObject* dono) {
    auto t = std::make_unique<bde::Table>(dono);
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(nome));
    return t;
}

DescricaoCadastro descricaoImobilizado() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFImobilizado");
    d.titulo = QStringLiteral("Imobilizado");
    d.tabela = QStringLiteral("Imobilizado");
    d.colunas = {{"Codigo", QStringLiteral("Código"), 6},
                 {"Descricao", QStringLiteral("Descrição"), 40},
                 {"Vl_Bem", QStringLiteral("Valor Bem"), 14}};
    // The unlabelled Vl1, Vl2 and Vl3 sit beside Vl_Bem, Vl_Pago and Vl_Devido and take the same
    // amounts converted by the index. Indice is declared as plain text here just to reserve its
    // place; the constructor swaps in a lookup combo.
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Descrição"), "Descricao", TipoCampo::Texto, 60},
        {QStringLiteral("Placa"), "Placa", TipoCampo::Texto, 9},
        {QStringLiteral("Índice"), "Indice", TipoCampo::Texto, 8},
        {QStringLiteral("Valor do Bem"), "Vl_Bem", TipoCampo::Texto, 14},
        {QString(), "Vl1", TipoCampo::Texto, 14, {}, 1, true},
        {QStringLiteral("Valor do Pago"), "Vl_Pago", TipoCampo::Texto, 14},
        {QString(), "Vl2", TipoCampo::Texto, 14, {}, 1, true},
        {QStringLiteral("Valor Devido"), "Vl_Devido", TipoCampo::Texto, 14},
        {QString(), "Vl3", TipoCampo::Texto, 14, {}, 1, true},
        {QStringLiteral("% Aquisição"), "Aqusicao", TipoCampo::Texto, 8},
        {QStringLiteral("Observação"), "Obs", TipoCampo::Texto, 60},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Imobilizado ?");
    d.incluirMudaBotoes = false;
    return d;
}

// The value of an amount held in `moeda` on the date, in reais; none when the currency has no usable
// index row that day.
std::optional<double> emReais(double valor, const QString& moeda, const QDate& data) {
    // Reais need no index row, so they can't end up among the missing currencies. Otherwise the
    // amount is multiplied by the rate: 100 at 5.25 gives 525.
    if (MoedaReal(moeda)) return valor;
    const auto liquido = IndicePorMoeda(moeda, data);
    if (!liquido) return std::nullopt;
    return valor * *liquido;
}

// Adds up the titles that still have a balance. VL_SALDO just selects the row; what is added is
// VALOR, so a title of 1000 with 200 open counts as 1000. The result is in the integer scale of
// EmDezMilesimos, and the caller must turn it back with DeDezMilesimos. A currency without a rate
// leaves its titles out of the sum and is put in semIndice once, however many titles use it.
// semIndice must not be null.
qint64 somaTitulos(const char* tabela, const QDate& data, QStringList* semIndice) {
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT VALOR, MOEDA FROM %1 WHERE VL_SALDO > :zero").arg(QLatin1String(tabela)));
    q.ParamByName(QStringLiteral("zero")).SetAsFloat(0);
    q.Open();
    qint64 soma = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString moeda = q.FieldByName(QStringLiteral("MOEDA")).AsString().trimmed();
        const auto v = emReais(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), moeda, data);
        if (v)
            soma += EmDezMilesimos(*v);
        else if (!semIndice->contains(moeda))
            semIndice->append(moeda);
    }
    return soma;
}

} // namespace capital

using namespace capital;

// Runs in the constructors of TGeraEstoque, TFCapital and TRelCapital, before any of them opens
// these tables, so the declarations can be repeated within one session. The names must match the
// FieldByName calls below, including the numbered ones built in loops: VL1 to VL5 and Moeda1 to
// Moeda5.
void DeclaraTabelasDoCapital() {
    using enum bde::FieldType;
    bde::Session::instance().declare(bde::TableDef{
        "Estoque",
        {{"Data", Date}, {"Estoque", Number}, {"Receber", Number}, {"Pagar", Number}, {"Armazem", Number}},
        {"Data"},
        {}});
    bde::Session::instance().declare(bde::TableDef{"Capital",
                                                   {{"DATA", Date},
                                                    {"CAIXA", Number},
                                                    {"ESTOQUE", Number},
                                                    {"RECEBER", Number},
                                                    {"ARMAZEM", Number},
                                                    {"IMOBILIZADO", Number},
                                                    {"IMOBILIZADODEVIDO", Number},
                                                    {"PAGAR", Number},
                                                    {"VL1", Number},
                                                    {"VL2", Number},
                                                    {"VL3", Number},
                                                    {"VL4", Number},
                                                    {"VL5", Number},
                                                    {"Moeda1", Number},
                                                    {"Moeda2", Number},
                                                    {"Moeda3", Number},
                                                    {"Moeda4", Number},
                                                    {"Moeda5", Number}},
                                                   {"DATA"},
                                                   {}});
}

// The steps build on each other: the base creates the controls, the combo replaces one of them,
// the tab order is set with the combo in it, and the labels are then hung beside controls already
// in place.
TFImobilizado::TFImobilizado(QWidget* owner) : TCadastro(owner, descricaoImobilizado()) {
    SemBuscaNemCodigo(*this);
    Indice = new vcl::TwwDBLookupCombo(Panel_dados);
    Indice->setObjectName(QStringLiteral("Indice"));
    Indice->SetColumns({{"CODIGO", QStringLiteral("Código"), 6},
                        {"MOEDA", QStringLiteral("Moeda"), 20},
                        {"DATA", QStringLiteral("Data"), 10},
                        {"VALOR", QStringLiteral("Valor"), 10}});
    Indice->SetDataSource(wwsrc);
    Indice->SetDataField(QStringLiteral("Indice"));
    // SubstituiCampo receives just widgets and can't reach the base's private map, so from here on
    // the field's control is the Indice member and not Controle("Indice").
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Indice")), Indice);
    OrdemDeTab({Controle(QStringLiteral("Descricao")), Controle(QStringLiteral("Placa")), Indice,
                Controle(QStringLiteral("Vl_Bem")), Controle(QStringLiteral("Vl1")),
                Controle(QStringLiteral("Vl_Pago")), Controle(QStringLiteral("Vl2")),
                Controle(QStringLiteral("Vl_Devido")), Controle(QStringLiteral("Vl3")),
                Controle(QStringLiteral("Aqusicao")), Controle(QStringLiteral("Obs"))});
    // Comes after the swap so that the combo is covered too; a widget added to the panel later
    // would need its own call.
    for (QWidget* w : Panel_dados->findChildren<QWidget*>())
        SetDecimalComma(w, true);
    // The labels form a chain: the date is placed beside the combo, and the value beside the date,
    // so the date label has to be created first.
    IndiceData = RotuloAoLado(Panel_dados, Indice, "IndiceData");
    IndiceValor = RotuloAoLado(Panel_dados, IndiceData, "IndiceValor");
    // Pairs Vl1 to Vl3 with labels Moeda1 to Moeda3. The Latin-1 text is a temporary that lasts
    // until the call ends.
    for (int i = 0; i < 3; ++i)
        Moedas[i] = RotuloAoLado(Panel_dados, Controle(QStringLiteral("Vl%1").arg(i + 1)),
                                 QStringLiteral("Moeda%1").arg(i + 1).toLatin1().constData());
    // Leaving the index refreshes the labels but converts nothing; an amount is converted when its
    // own field is left. After a change of index, Vl1 to Vl3 keep their old figures until then.
    OnExit(Indice, [this] { mostraIndice(); });
    OnExit(Controle(QStringLiteral("Vl_Bem")), [this] { converte("Vl_Bem", "Vl1"); });
    OnExit(Controle(QStringLiteral("Vl_Pago")), [this] { converte("Vl_Pago", "Vl2"); });
    OnExit(Controle(QStringLiteral("Vl_Devido")), [this] { converte("Vl_Devido", "Vl3"); });
    // Entering either field recomputes the debt as value minus paid, 1000 - 400 = 600, replacing
    // what Vl_Devido held. Vl3 follows when Vl_Devido is left.
    for (const char* c : {"Vl_Devido", "Vl3"})
        OnEnter(Controle(QLatin1String(c)), [this] {
            // Without this check, merely tabbing through a row that is being browsed would try to
            // write to it.
            if (!Editando()) return;
            bde::Table* t = Tabela();
            t->FieldByName(QStringLiteral("Vl_Devido"))
                .SetAsFloat(t->FieldByName(QStringLiteral("Vl_Bem")).AsFloat() -
                            t->FieldByName(QStringLiteral("Vl_Pago")).AsFloat());
        });
}

// The lookup table is bound after the base has shown the screen, and the notebook is then put on
// the list page whatever page it was on before.
void TFImobilizado::FormShow() {
    TCadastro::FormShow();
    Indice->SetLookupTable(hosp("Indice"));
    VaiPara(0);
}

// Reads the index row named by the current record and fills the date, the value and the currency
// beside the three converted amounts. With no such row the labels are cleared, so nothing of the
// previous record remains. The value shown is l->valor, while converte divides by what
// IndicePorCodigo returns.
void TFImobilizado::mostraIndice() {
    const auto l = LinhaDoIndice(Tabela()->FieldByName(QStringLiteral("Indice")).Value());
    IndiceData->setText(l ? rtl::DateToStr(l->data) : QString());
    IndiceValor->setText(l ? rtl::FormatFloat(QStringLiteral("###,###,##0.00"), l->valor) : QString());
    for (QLabel* m : Moedas)
        m->setText(l ? l->moeda : QString());
}

// The labels aren't data bound, so they must be refilled when the page changes, as the current row
// may be another one.
void TFImobilizado::AbaSuperiorClick() {
    TCadastro::AbaSuperiorClick();
    mostraIndice();
}

// Writes an amount in reais as an amount in the index's currency by dividing: Vl_Bem 1000 at a
// rate of 5 puts 200 in Vl1. It does nothing outside editing or while the form is closing, when
// losing the focus also fires the exit handlers.
void TFImobilizado::converte(const char* deCampo, const char* paraCampo) {
    if (!Editando() || m_fechando) return;
    bde::Table* t = Tabela();
    const QVariant indice = t->FieldByName(QStringLiteral("Indice")).Value();
    // The index is optional: without one the target field keeps its value and no warning appears.
    if (indice.toString().trimmed().isEmpty()) return;
    const auto liquido = IndicePorCodigo(indice);
    // A chosen index without a rate does warn, naming the currency if its row is found and the
    // code as typed if not. The target stays unchanged.
    if (!liquido) {
        const auto l = LinhaDoIndice(indice);
        AvisaSemIndice(l ? l->moeda : indice.toString());
        return;
    }
    t->FieldByName(QLatin1String(paraCampo))
        .SetAsFloat(t->FieldByName(QLatin1String(deCampo)).AsFloat() / *liquido);
}

// Replaces the base's handler without calling it, so the new row comes from AcrescentaNumerado and
// not from the code field. The page is switched before the focus is set because a control on a
// hidden page can't take it.
void TFImobilizado::Bbtn_incluirClick() {
    bde::Table* t = Tabela();
    AcrescentaNumerado(*t);
    VaiPara(1);
    Controle(QStringLiteral("Descricao"))->setFocus();
}

// Computes the four totals of a day, adding to semIndice the currencies that had no rate; those
// amounts are missing from the totals. The date selects the second book's balance and the index
// rates. SALDO_ATU, the warehouse balances and the open titles are read as they stand when this
// runs, so a past date mixes its rates with present balances. semIndice must not be null.
ValoresDoDia AvaliaDia(const QDate& data, QStringList* semIndice) {
    ValoresDoDia v;
    // Stock: both books of every product, at its sale price. The second book ("N") lives only in the
    // movement rows: its balance is the SALDO of the product's last row of that book up to the date.
    bde::Query produtos;
    produtos.SetSQL(QStringLiteral("SELECT CODIGO, SALDO_ATU, PRECO_VEND FROM ACADPROD"));
    produtos.Open();
    qint64 estoque = 0;
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        // Runs once per product. The newest date comes first, so the first row holds the balance
        // wanted and the others are not read.
        bde::Query ultimo;
        ultimo.SetSQL(
            QStringLiteral("SELECT SALDO FROM MVTOPROD WHERE PRODUTO = :produto AND AUXILIAR = :livro "
                           "AND DATA <= :data ORDER BY DATA DESC"));
        ultimo.ParamByName(QStringLiteral("produto"))
            .SetAsString(produtos.FieldByName(QStringLiteral("CODIGO")).AsString());
        ultimo.ParamByName(QStringLiteral("livro")).SetAsString(QStringLiteral("N"));
        ultimo.ParamByName(QStringLiteral("data")).SetAsDate(data);
        ultimo.Open();
        // A product without movement in that book counts as zero there and still enters with its
        // SALDO_ATU: 0 + 7 at a price of 2.50 adds 17.50.
        const double segundo = ultimo.IsEmpty() ? 0.0 : ultimo.FieldByName(QStringLiteral("SALDO")).AsFloat();
        const double quantidade = segundo + produtos.FieldByName(QStringLiteral("SALDO_ATU")).AsFloat();
        // Each product is converted to the integer scale before it is added, so the sum itself is
        // exact.
        estoque += EmDezMilesimos(quantidade * produtos.FieldByName(QStringLiteral("PRECO_VEND")).AsFloat());
    }
    v.estoque = DeDezMilesimos(estoque);

    // Warehouse balances are kept by currency, and each is multiplied by the day's rate before
    // joining the sum.
    bde::Query saldos;
    saldos.SetSQL(QStringLiteral("SELECT MOEDA, SALDO FROM SldArmazem"));
    saldos.Open();
    qint64 armazem = 0;
    for (saldos.First(); !saldos.Eof(); saldos.Next()) {
        const QString moeda = saldos.FieldByName(QStringLiteral("MOEDA")).AsString().trimmed();
        const auto liquido = IndicePorMoeda(moeda, data);
        if (liquido)
            armazem += EmDezMilesimos(saldos.FieldByName(QStringLiteral("SALDO")).AsFloat() * *liquido);
        else if (!semIndice->contains(moeda))
            semIndice->append(moeda);
    }
    v.armazem = DeDezMilesimos(armazem);
    // The same list goes through both calls after the warehouse loop, so a currency missing in
    // several places leads to one warning.
    v.receber = DeDezMilesimos(somaTitulos("CTARECEB", data, semIndice));
    v.pagar = DeDezMilesimos(somaTitulos("CTAPAGAR", data, semIndice));
    return v;
}

TGeraEstoque::TGeraEstoque(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TGeraEstoque"));
    SetCaption(QStringLiteral("Controle do Estoque"));
    DeclaraTabelasDoCapital();
    Data = CampoData(this, "Data");
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto* l = new QLabel(QStringLiteral("Data do Arquivo"), this);
    l->setBuddy(Data);
    auto* h = new QHBoxLayout(this);
    h->addWidget(l);
    h->addWidget(Data);
    h->addWidget(BitBtn1);
}

// Proposes today on each showing; the user may type another date before pressing OK.
void TGeraEstoque::FormShow() {
    Data->SetText(rtl::DateToStr(win::Clock::today()));
    Data->setFocus();
}

// Evaluates the typed day and replaces its Estoque row. An unreadable date or a database error
// leaves the form open for another try; it closes just after a successful commit.
void TGeraEstoque::BitBtn1Click() {
    QDate data;
    if (!DataDigitada(Data, &data)) return;
    QStringList semIndice;
    try {
        const ValoresDoDia v = AvaliaDia(data, &semIndice);
        // The warnings don't stop the run: the row is still stored, with totals that lack the
        // currencies named.
        for (const QString& moeda : semIndice)
            AvisaSemIndice(moeda);
        auto t = tabelaPropria("Estoque", nullptr);
        t->Open();
        // The deletion and the new row belong to one transaction, committed after Post, so the old
        // row is not given up before its replacement is written.
        bde::Transaction tx(*t->database());
        // A loop and not a single Locate, so that if a date has several rows they all go and
        // exactly one is left.
        while (t->Locate(QStringLiteral("Data"), {data}))
            t->Delete();
        t->Append();
        t->FieldByName(QStringLiteral("Data")).SetAsDate(data);
        t->FieldByName(QStringLiteral("Armazem")).SetAsFloat(v.armazem);
        t->FieldByName(QStringLiteral("Estoque")).SetAsFloat(v.estoque);
        t->FieldByName(QStringLiteral("Receber")).SetAsFloat(v.receber);
        t->FieldByName(QStringLiteral("Pagar")).SetAsFloat(v.pagar);
        t->Post();
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    Close();
}

// Builds the controls without data: the grid's table and the combos' lookup are attached in
// FormShow. The grid is read-only because Capital rows are written by Gera.
TFCapital::TFCapital(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFCapital"));
    SetCaption(QStringLiteral("Capital da Empresa"));
    DeclaraTabelasDoCapital();
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->SetColumns({{"DATA", QStringLiteral("Data"), 10},
                           {"CAIXA", QStringLiteral("Caixa"), 12},
                           {"ESTOQUE", QStringLiteral("Estoque"), 12},
                           {"RECEBER", QStringLiteral("Cta Receber"), 12},
                           {"ARMAZEM", QStringLiteral("Armazém"), 12},
                           {"IMOBILIZADO", QStringLiteral("Imobilizado"), 12},
                           {"IMOBILIZADODEVIDO", QStringLiteral("Dívidas"), 12},
                           {"PAGAR", QStringLiteral("Cta Pagar"), 12}});
    Data = CampoData(this, "Data");
    auto* grupo = new QGroupBox(QStringLiteral("Índices"), this);
    auto* hg = new QHBoxLayout(grupo);
    // Array positions 0 to 4 carry the names Indice1 to Indice5, and the same shift links them to
    // VL1 to VL5 in Gera.
    for (int i = 0; i < 5; ++i) {
        Indices[i] = new vcl::TwwDBLookupCombo(grupo);
        Indices[i]->setObjectName(QStringLiteral("Indice%1").arg(i + 1));
        Indices[i]->SetColumns({{"CODIGO", QStringLiteral("Código"), 6},
                                {"MOEDA", QStringLiteral("Moeda"), 20},
                                {"DATA", QStringLiteral("Data"), 10},
                                {"ALIQUOTA", QStringLiteral("ALIQUOTA"), 6},
                                {"VALOR", QStringLiteral("Valor"), 10}});
        hg->addWidget(Indices[i]);
    }
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    auto* lData = new QLabel(QStringLiteral("Data"), this);
    lData->setBuddy(Data);
    auto* h = new QHBoxLayout;
    h->addWidget(lData);
    h->addWidget(Data);
    h->addWidget(grupo, 1);
    h->addWidget(Bbtn_gerar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(wwDBGrid1, 1);
    v->addLayout(h);
}

TFCapital::~TFCapital() = default;

void TFCapital::FormShow() {
    Data->SetText(rtl::DateToStr(win::Clock::today()));
    // Takes a use of the shared index table, and m_aberta records it so that FormClose gives it
    // back once.
    core::AbreUso(hosp("Indice"));
    m_aberta = true;
    for (auto* c : Indices)
        c->SetLookupTable(hosp("Indice"));
    auto* fonte = new bde::DataSource(this);
    // The form, as parent, deletes this table. If the unique_ptr kept it, the table would be gone
    // when this function returns, with the grid still bound to it.
    auto* capital = tabelaPropria("Capital", this).release();
    capital->setObjectName(QStringLiteral("Capital"));
    capital->Open();
    fonte->SetDataSet(capital);
    wwDBGrid1->SetDataSource(fonte);
}

// The flag keeps a close without a showing, or a second close, from giving back a use that isn't
// held. caFree asks for the form to be destroyed once it has closed.
void TFCapital::FormClose(vcl::TCloseAction& action) {
    if (m_aberta) core::FechaUso(hosp("Indice"));
    m_aberta = false;
    action = vcl::caFree;
}

// Writes the Capital row of the typed date and returns true once it is committed. On false there
// is nothing new to print: either the date was unreadable or the user has seen the database's
// message.
bool TFCapital::Gera() {
    QDate data;
    if (!DataDigitada(Data, &data)) return false;
    // Sums start from zero on every generation.
    qint64 pagos = 0, devidos = 0;
    // The assets carry no date in this query, so the sums cover all of them as registered now,
    // whatever date was typed.
    bde::Query bens;
    bens.SetSQL(QStringLiteral("SELECT Vl_Pago, Vl_Devido FROM Imobilizado"));
    bens.Open();
    for (bens.First(); !bens.Eof(); bens.Next()) {
        pagos += EmDezMilesimos(bens.FieldByName(QStringLiteral("Vl_Pago")).AsFloat());
        devidos += EmDezMilesimos(bens.FieldByName(QStringLiteral("Vl_Devido")).AsFloat());
    }
    auto capital = tabelaPropria("Capital", nullptr);
    auto estoque = tabelaPropria("Estoque", nullptr);
    try {
        capital->Open();
        estoque->Open();
        bde::Transaction tx(*capital->database());
        // A date generated before is edited in place, so repeating the run doesn't add a second
        // row for it.
        if (capital->Locate(QStringLiteral("DATA"), {data}))
            capital->Edit();
        else
            capital->Append();
        // Gets one entry per combo, blank where no index was chosen, so that position n stays
        // matched to VL(n+1) and to its report column.
        QStringList moedas;
        for (int n = 0; n < 5; ++n) {
            const auto l = LinhaDoIndice(Indices[n]->text().trimmed());
            const QString vl = QStringLiteral("VL%1").arg(n + 1);
            if (l) {
                capital->FieldByName(QStringLiteral("Moeda%1").arg(n + 1)).SetAsFloat(l->codigo);
                // The rate is stored with two decimals, and the report divides by this stored
                // figure: 5.4321 is used as 5.43.
                capital->FieldByName(vl).SetAsFloat(doisDecimais(l->liquido));
                moedas << l->moeda;
            } else {
                // Zero is the mark for an unused position; the report leaves that column blank and
                // so avoids dividing by it.
                capital->FieldByName(vl).SetAsFloat(0);
                moedas << QString();
            }
        }
        capital->FieldByName(QStringLiteral("DATA")).SetAsDate(data);
        // Looks for the cash balance of exactly this date, not the latest one before it; a day
        // without a row counts as zero.
        bde::Query caixa;
        caixa.SetSQL(QStringLiteral("SELECT SALDO FROM SLDCAIXA WHERE DT_CAIXA = :data"));
        caixa.ParamByName(QStringLiteral("data")).SetAsDate(data);
        caixa.Open();
        capital->FieldByName(QStringLiteral("CAIXA"))
            .SetAsFloat(caixa.IsEmpty() ? 0.0 : caixa.FieldByName(QStringLiteral("SALDO")).AsFloat());
        // An asset enters on both sides: with 400 paid and 600 owed, 400 goes to IMOBILIZADO and
        // 600 to the debts.
        capital->FieldByName(QStringLiteral("IMOBILIZADODEVIDO")).SetAsFloat(DeDezMilesimos(devidos));
        capital->FieldByName(QStringLiteral("IMOBILIZADO")).SetAsFloat(DeDezMilesimos(pagos));
        // If TGeraEstoque has not been run for this date, these four fields are not touched, and a
        // row being regenerated keeps the figures it had.
        if (estoque->Locate(QStringLiteral("Data"), {data})) {
            for (const auto& [de, para] : {std::pair{"Estoque", "ESTOQUE"}, std::pair{"Receber", "RECEBER"},
                                           std::pair{"Pagar", "PAGAR"}, std::pair{"Armazem", "ARMAZEM"}})
                capital->FieldByName(QLatin1String(para))
                    .SetAsFloat(estoque->FieldByName(QLatin1String(de)).AsFloat());
        }
        capital->Post();
        tx.commit();
        // Set after the commit, so a failed run doesn't change the headings kept from the last
        // good one.
        Moedas = moedas;
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    // The row was written through another table object, so the grid's own must be refreshed to
    // show it. The checks cover a grid without a source or dataset.
    if (auto* grade = wwDBGrid1->DataSource(); grade && grade->DataSet()) grade->DataSet()->Refresh();
    return true;
}

// The report is a local object: it and its table are destroyed as soon as Preview returns.
void TFCapital::Bbtn_gerarClick() {
    if (!Gera()) return;
    TRelCapital rel(this, Moedas);
    rel.QuickRep->Preview(this);
}

// Opens its own Capital table in date order and lays out one block of ten lines per row. There is
// no filter, so the report covers the stored dates and not just the one last generated. moedas
// supplies the headings of the five index columns.
TRelCapital::TRelCapital(QObject* owner, const QStringList& moedas) : QObject(owner) {
    setObjectName(QStringLiteral("TRelCapital"));
    DeclaraTabelasDoCapital();
    auto* dados = tabelaPropria("Capital", this).release();
    dados->setObjectName(QStringLiteral("Capital"));
    dados->SetIndexFieldNames(QStringLiteral("DATA"));
    dados->Open();
    QuickRep = new report::TQuickRep(this);
    QuickRep->ReportTitle = QStringLiteral("Relatório do Capital da Empresa");
    QuickRep->DataSet = dados;
    QuickRep->Orientation = report::PageOrientation::Landscape;

    core::TT_Inicial& f = *core::T_Inicial;
    // The shared parameters table is held just long enough to copy the name and the logo; both are
    // values of their own by the time the use is given back.
    core::AbreUso(f.wwtbl_parametros);
    const QString razao = f.wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    const QByteArray logo = f.wwtbl_parametros->FieldByName(QStringLiteral("LOGO")).Value().toByteArray();
    core::FechaUso(f.wwtbl_parametros);

    constexpr double kRotulo = 10, kReais = 60, kColuna = 38;
    report::TQRBand& cab = QuickRep->AddBand(report::BandType::PageHeader, QStringLiteral("Cabecalho"));
    cab.Height = 40;
    if (!logo.isEmpty()) cab.Image(QStringLiteral("Logo"), vcl::ReadPicture(logo), 0, 0, 30, 20);
    cab.Label(QStringLiteral("Razao"), razao, 35, 2);
    cab.Label(QStringLiteral("Titulo"), QStringLiteral("Relatório do Capital da Empresa"), 35, 9);
    cab.Label(QStringLiteral("RotuloData"), QStringLiteral("Data:"), 220, 2);
    cab.SysData(QStringLiteral("Data"), report::SysDataKind::Date, 235, 2);
    cab.Label(QStringLiteral("RotuloPagina"), QStringLiteral("Página:"), 220, 9);
    cab.SysData(QStringLiteral("Pagina"), report::SysDataKind::PageNumber, 235, 9);
    cab.Shape(QStringLiteral("Selecao"), report::ShapeKind::Rectangle, 0, 20, 277, 18);
    cab.Label(QStringLiteral("RotuloSelecao"), QStringLiteral("Seleção"), 2, 21);
    cab.Label(QStringLiteral("ColunaReais"), QStringLiteral("R$"), kReais, 31);
    // The columns start at 60 for reais and then every 38, so the headings fall at 98 up to 250.
    // value(n) yields an empty text past the end, so a short list gives blank headings.
    for (int n = 0; n < 5; ++n)
        cab.Label(QStringLiteral("Moeda%1").arg(n + 1), moedas.value(n), kReais + kColuna * (n + 1), 31);

    struct Linha {
        const char* rotulo;
        const char* campo; // empty: a total
    };
    // The position in this table matters: BeforePrint recognizes the totals by the numbers 5, 8
    // and 9, so adding or moving a line means changing those tests as well.
    static const Linha kLinhas[] = {{"Caixa", "CAIXA"},
                                    {"Contas Receber", "RECEBER"},
                                    {"Estoque", "ESTOQUE"},
                                    {"Armazem", "ARMAZEM"},
                                    {"Imobilizado", "IMOBILIZADO"},
                                    {"Total", ""},
                                    {"Contas Pagar", "PAGAR"},
                                    {"Dívidas Patrimoniais", "IMOBILIZADODEVIDO"},
                                    {"Total", ""},
                                    {"Saldo na Data", ""}};
    report::TQRBand& det = QuickRep->AddBand(report::BandType::Detail, QStringLiteral("Bloco"));
    // Ten lines plus the one with the date, 6 apart, and 2 of margin make 68.
    det.Height = 6.0 * (std::size(kLinhas) + 1) + 2;
    det.DBText(QStringLiteral("DataCapital"), QStringLiteral("DATA"), 0, 0);
    for (size_t i = 0; i < std::size(kLinhas); ++i) {
        const double y = 6.0 * double(i + 1);
        det.Label(QStringLiteral("Rotulo%1").arg(i), QString::fromUtf8(kLinhas[i].rotulo), kRotulo, y);
        // Creates empty cells named by line and column, V3_0 being the warehouse in reais.
        // BeforePrint finds them by that name. The width of 34 in a step of 38 leaves a gap
        // between columns.
        for (int c = 0; c <= 5; ++c) {
            report::TQRControl& v = det.Label(QStringLiteral("V%1_%2").arg(i).arg(c), QString(),
                                              kReais + kColuna * c, y, kColuna - 4);
            v.Alignment = Qt::AlignRight;
        }
    }
    // Fills the cells for the row about to be printed. The table is captured as a pointer, which
    // holds because it has the same parent as the report.
    det.BeforePrint = [dados](report::TQRBand& b, bool&) {
        auto f = [dados](const char* c) { return dados->FieldByName(QLatin1String(c)).AsFloat(); };
        const double ativo = f("CAIXA") + f("RECEBER") + f("ESTOQUE") + f("ARMAZEM") + f("IMOBILIZADO");
        const double passivo = f("PAGAR") + f("IMOBILIZADODEVIDO");
        for (size_t i = 0; i < std::size(kLinhas); ++i) {
            const double valor = *kLinhas[i].campo ? f(kLinhas[i].campo)
                                 : i == 5          ? ativo
                                 : i == 8          ? passivo
                                                   : ativo - passivo;
            for (int c = 0; c <= 5; ++c) {
                QString texto;
                // Column 0 divides by 1 and so shows reais; columns 1 to 5 use the rates stored in
                // this row. With VL1 at 5.43, 1086 prints as 200.00.
                const double indice = c == 0 ? 1.0 : f(QStringLiteral("VL%1").arg(c).toLatin1().constData());
                // "Saldo na Data" is in reais only; a position without index stays blank.
                if (c == 0 || (i != 9 && indice != 0))
                    texto = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), valor / indice);
                b.Control(QStringLiteral("V%1_%2").arg(i).arg(c))->Caption = texto;
            }
        }
    };
}

TRelCapital::~TRelCapital() = default;

} // namespace masterdata
