/*
 * Keeps the register of index values and holds the arithmetic for index conversions and exact
 * sums. A rate lookup goes by code or by currency and date, deducts the row's percentage, rounds
 * to four places and comes back empty when the result cannot divide anything. The form builds on
 * the generic register, swaps the plain currency edit for a list filled whenever it is shown, and
 * proposes a date and a percentage as the user enters those fields. The other helpers rearrange
 * controls and number new rows.
 */
#include "Indice.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace masterdata {

namespace {

DescricaoCadastro descricaoIndice() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFIndice");
    d.titulo = QStringLiteral("Cadastro de Índices");
    d.tabela = QStringLiteral("Indice");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6},
                 {"DATA", QStringLiteral("Data"), 10},
                 {"MOEDA", QStringLiteral("Moeda"), 30},
                 {"VALOR", QStringLiteral("Valor"), 12}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Moeda"), "MOEDA", TipoCampo::Texto, 30},
        {QStringLiteral("Data"), "DATA", TipoCampo::Texto, 10},
        {QStringLiteral("Valor"), "VALOR", TipoCampo::Texto, 12},
        {QStringLiteral("Alíquota"), "ALIQUOTA", TipoCampo::Texto, 8},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Índice ?");
    d.incluirMudaBotoes = false;
    d.setas = true;
    return d;
}

// Reads only the first row the query gives. A net value that rounds to zero counts as no rate:
// VALOR 0.00004 becomes 0.0000 and yields nothing, so a caller may divide by whatever value it
// receives.
std::optional<double> liquidoDaConsulta(bde::Query& q) {
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    const double v = ValorLiquidoIndice(q.FieldByName(QStringLiteral("VALOR")).AsFloat(),
                                        q.FieldByName(QStringLiteral("ALIQUOTA")).Value());
    if (v == 0) return std::nullopt;
    return v;
}

} // namespace

// With VALOR 5.4321 and a rate of 2.3 the deduction is 0.1249383, which leaves 5.3071617 and
// rounds to 5.3072.
double ValorLiquidoIndice(double valor, const QVariant& aliquota) {
    const double a = aliquota.isNull() ? 0.0 : aliquota.toDouble();
    return std::round((valor - valor * a / 100.0) * 10000.0) / 10000.0;
}

// Rounds to the nearest whole unit, halves away from zero, so totals add up as integers: ten times
// 0.1 is 10 x 1000 = 10000, exactly 1.0.
qint64 EmDezMilesimos(double v) {
    return qint64(std::llround(v * 10000.0));
}

double DeDezMilesimos(qint64 v) {
    return double(v) * 0.0001;
}

bool MoedaReal(const QString& moeda) {
    const QString m = moeda.trimmed();
    return m.isEmpty() || m == QLatin1String("REAIS");
}

std::optional<LinhaIndice> LinhaDoIndice(const QVariant& codigo) {
    bool ok = false;
    // A decimal comma is accepted: "12,5" is read as 12.5. An empty code, or one with a thousands
    // point such as "1.234,5", fails to parse and returns before a query is run.
    const double c = codigo.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) return std::nullopt;
    bde::Query q;
    q.SetSQL(
        QStringLiteral("SELECT CODIGO, MOEDA, DATA, VALOR, ALIQUOTA FROM Indices WHERE CODIGO = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).SetAsFloat(c);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    LinhaIndice l;
    l.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsFloat();
    l.moeda = q.FieldByName(QStringLiteral("MOEDA")).AsString();
    l.data = q.FieldByName(QStringLiteral("DATA")).AsDate();
    l.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
    l.liquido = ValorLiquidoIndice(l.valor, q.FieldByName(QStringLiteral("ALIQUOTA")).Value());
    return l;
}

// LinhaDoIndice still returns a row whose net value is zero, so the zero has to be refused here,
// where the caller wants a divisor.
std::optional<double> IndicePorCodigo(const QVariant& codigo) {
    const auto l = LinhaDoIndice(codigo);
    if (!l || l->liquido == 0) return std::nullopt;
    return l->liquido;
}

void SubstituiCampo(QWidget* painel, QWidget* antigo, QWidget* novo) {
    novo->setMinimumWidth(antigo->width());
    // replaceWidget hands back the layout item of the old widget, which the caller owns; deleting
    // it frees the item and leaves the widget alive under its parent.
    if (QLayoutItem* item = painel->layout()->replaceWidget(antigo, novo)) delete item;
    for (QLabel* l : painel->findChildren<QLabel*>())
        if (l->buddy() == antigo) l->setBuddy(novo);
    antigo->setEnabled(false);
    antigo->hide();
}

void SemBuscaNemCodigo(TCadastro& tela) {
    const QWidget* busca[] = {tela.wwKeyCombo1, tela.wwIncrS1, tela.Edit_codigo};
    for (QLabel* l : tela.findChildren<QLabel*>())
        if (std::find(std::begin(busca), std::end(busca), l->buddy()) != std::end(busca)) l->hide();
    tela.wwKeyCombo1->hide();
    tela.wwIncrS1->hide();
    tela.Edit_codigo->hide();
}

void AcrescentaNumerado(bde::Table& t) {
    // A pending row is settled before the order changes, since the highest code is read from the
    // last row. A last code of 7 gives 8 and an empty table gives 1; the new row stays unposted.
    t.CheckBrowseMode();
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    t.Last();
    const qint64 ultimo = t.IsEmpty() ? 0 : qint64(t.FieldByName(QStringLiteral("Codigo")).AsFloat());
    t.Append();
    t.FieldByName(QStringLiteral("Codigo")).SetAsFloat(double(ultimo + 1));
}

// Searches the box layouts under the panel for the one that holds the field directly. When none
// does, the label is still returned, as a child of the panel but in no layout.
QLabel* RotuloAoLado(QWidget* painel, QWidget* campo, const char* nome) {
    auto* rotulo = new QLabel(painel);
    rotulo->setObjectName(QLatin1String(nome));
    for (QBoxLayout* fila : painel->findChildren<QBoxLayout*>()) {
        const int i = fila->indexOf(campo);
        if (i < 0) continue;
        fila->insertWidget(i + 1, rotulo);
        break;
    }
    return rotulo;
}

void OrdemDeTab(std::initializer_list<QWidget*> controles) {
    QWidget* antes = nullptr;
    for (QWidget* w : controles) {
        if (antes) QWidget::setTabOrder(antes, w);
        antes = w;
    }
}

std::optional<double> IndicePorMoeda(const QString& moeda, const QDate& data) {
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT VALOR, ALIQUOTA FROM Indices WHERE MOEDA = :moeda AND DATA = :data"));
    q.ParamByName(QStringLiteral("moeda")).SetAsString(moeda);
    q.ParamByName(QStringLiteral("data")).SetAsDate(data);
    return liquidoDaConsulta(q);
}

void AvisaSemIndice(const QString& moeda) {
    vcl::MessageDlg(
        QStringLiteral("Não há índice com valor para a moeda %1 nesta data. A conversão não foi feita.")
            .arg(moeda),
        vcl::mtWarning, vcl::mbOK);
}

TFIndice::TFIndice(QWidget* owner) : TCadastro(owner, descricaoIndice()) {
    SetFormStyle(vcl::fsNormal);
    // No search, order or code fields on this register.
    SemBuscaNemCodigo(*this);

    // Moeda is chosen among the currency types.
    QWidget* texto = Controle(QStringLiteral("MOEDA"));
    Moeda = new vcl::TDBComboBox(Panel_dados);
    Moeda->setObjectName(QStringLiteral("Moeda"));
    Moeda->SetDataSource(wwsrc);
    Moeda->SetDataField(QStringLiteral("MOEDA"));
    SubstituiCampo(Panel_dados, texto, Moeda);
    SetArrowsMove(Moeda, true);
    OrdemDeTab({Controle(QStringLiteral("CODIGO")), Moeda, Controle(QStringLiteral("DATA")),
                Controle(QStringLiteral("VALOR")), Controle(QStringLiteral("ALIQUOTA"))});

    SetDecimalComma(Controle(QStringLiteral("VALOR")), true);
    SetDecimalComma(Controle(QStringLiteral("ALIQUOTA")), true);

    // Entering the date opens the row for editing and offers today's date only when the field is
    // empty. On an empty table with no insertion under way there is no row to edit, so nothing
    // happens.
    OnEnter(Controle(QStringLiteral("DATA")), [this] {
        bde::Table* t = Tabela();
        if (t->IsEmpty() && t->State() != bde::DataSetState::Insert) return;
        if (!Editando()) t->Edit();
        bde::Field& data = t->FieldByName(QStringLiteral("DATA"));
        if (data.IsNull()) data.SetAsDate(win::Clock::today());
    });
    // The rate is proposed only while a row is being edited and the field is empty, so a rate
    // typed earlier stays. At 2,3 an index of 100 has a net value of 97.7; an empty currency name
    // gets the proposal too.
    OnEnter(Controle(QStringLiteral("ALIQUOTA")), [this] {
        bde::Table* t = Tabela();
        if (!Editando()) return;
        bde::Field& aliquota = t->FieldByName(QStringLiteral("ALIQUOTA"));
        if (!aliquota.IsNull()) return;
        const QString moeda = t->FieldByName(QStringLiteral("MOEDA")).AsString().trimmed();
        if (moeda != QStringLiteral("DÓLAR") && moeda != QLatin1String("DOLAR") &&
            moeda != QLatin1String("REAIS"))
            aliquota.SetAsString(QStringLiteral("2,3"));
    });
}

void TFIndice::AjustaCampos(bde::Table& t) {
    t.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("###,##0.00");
}

// The names are copied into a list before the currency table is released, so the combo box does
// not depend on it staying open.
void TFIndice::FormShow() {
    TCadastro::FormShow();
    bde::Table* moedas = core::T_Inicial->wwTbl_Tpmoeda;
    core::AbreUso(moedas);
    QStringList nomes;
    moedas->First();
    while (!moedas->Eof()) {
        nomes << moedas->FieldByName(QStringLiteral("NOME")).AsString();
        moedas->Next();
    }
    core::FechaUso(moedas);
    Moeda->SetItems(nomes);
    VaiPara(0);
    Bbtn_incluir->setFocus();
}

void TFIndice::Bbtn_incluirClick() {
    bde::Table* t = Tabela();
    AcrescentaNumerado(*t);
    VaiPara(1);
    Moeda->setFocus();
}

void TFIndice::Bbtn_cancelaClick() {
    Tabela()->Cancel();
    VaiPara(0);
    Bbtn_incluir->setFocus();
}

// Pages change with no checks on this register.
void TFIndice::AbaSuperiorClick() {
    if (AbaSuperior->ActivePageIndex() == 1)
        Moeda->setFocus();
    else
        Bbtn_incluir->setFocus();
}

} // namespace masterdata
