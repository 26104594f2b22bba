// The mapa resumo typed by hand, and its report by period on the text printer or as a band report.
#include "AutoMapa.h"

#include "Mapa.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "reports/ImpressoraTexto.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace printer_tools {

namespace auto_mapa {

const char* const kMoeda = "###,###,##0.00";

// FormCreate gives these fields the kMoeda display format. The coupon numbers and the reductions
// counter are left out because they are not amounts.
const char* const kCamposDinheiro[] = {"VendaBruta", "Cancelamentos", "ValorContabil", "IcmsDebitado",
                                       "Diferido",   "Isento",        "BC7",           "BC12",
                                       "BC17",       "BC25",          "Soma",          "Descontos"};

// Runs `antes` when a navigator button is pressed; a false return keeps the button from acting.
class FiltroNavegador : public QObject {
public:
    FiltroNavegador(QObject* pai, std::function<bool()> antes) : QObject(pai), m_antes(std::move(antes)) {}
    // Returning true swallows the event, hence the negation of m_antes. Qt delivers the second
    // press of a quick pair as a double click, so that type is tested too; otherwise it would
    // reach the button without the question.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            return !m_antes();
        return false;
    }

private:
    std::function<bool()> m_antes;
};

} // namespace auto_mapa

using namespace auto_mapa;

// Builds both pages and connects the handlers but does not open the table. The maintenance edits
// are bound to ds_mapa here, while the grid, search and order box get it in FormCreate, once the
// table is open.
TMapaResumo::TMapaResumo(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("MapaResumo"));
    SetCaption(QStringLiteral("Digitação do Mapa Resumo"));
    SetFormStyle(vcl::fsMDIChild);
    setMinimumWidth(900); // the grid shows its fourteen columns without scrolling at 1024 pixels
    tbl_mapa = new bde::Table(this);
    tbl_mapa->SetDatabaseName(QStringLiteral("KALMIRO"));
    tbl_mapa->SetTableName(QStringLiteral("MapaRes.db"));
    ds_mapa = new bde::DataSource(tbl_mapa, this);

    auto* layout = new QVBoxLayout(this);
    caderno_mapa = new vcl::TPageControl(this);
    caderno_mapa->setObjectName(QStringLiteral("caderno_mapa"));
    layout->addWidget(caderno_mapa);

    // Access page.
    QWidget* acesso = caderno_mapa->AddPage(QStringLiteral("&Acesso"));
    auto* la = new QGridLayout(acesso);
    auto* lblConsulta = new QLabel(QStringLiteral("&Consulta"), acesso);
    wwIncrS1 = new vcl::TwwIncrementalSearch(acesso);
    wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    lblConsulta->setBuddy(wwIncrS1);
    auto* lblOrdem = new QLabel(QStringLiteral("&Ordem"), acesso);
    wwKeyCombo1 = new vcl::TwwKeyCombo(acesso);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->SetPrimaryCaption(QStringLiteral("MAQUINA"));
    lblOrdem->setBuddy(wwKeyCombo1);
    la->addWidget(lblConsulta, 0, 0);
    la->addWidget(wwIncrS1, 0, 1);
    la->addWidget(lblOrdem, 0, 2);
    la->addWidget(wwKeyCombo1, 0, 3);
    wwDBGrid1 = new vcl::TwwDBGrid(acesso);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    std::vector<vcl::GridColumn> colunas;
    const struct {
        const char* campo;
        const char* titulo;
    } grade[] = {{"Maquina", "Máquina"},
                 {"Data", "Data"},
                 {"VendaBruta", "V. Bruta"},
                 {"Cancelamentos", "Canc."},
                 {"ValorContabil", "V. Contábil"},
                 {"IcmsDebitado", "ICMS"},
                 {"Diferido", "Subst."},
                 {"Isento", "Isento"},
                 {"BC7", "BC 7%"},
                 {"BC12", "BC 12%"},
                 {"BC17", "BC 17%"},
                 {"BC25", "BC 25%"},
                 {"Soma", "Soma"},
                 {"ContReducoes", "C. Red."}};
    for (const auto& c : grade)
        colunas.emplace_back(QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                             qstrcmp(c.campo, "Data") == 0 ? 12 : 10); // the whole date, in any font
    wwDBGrid1->SetColumns(colunas);
    la->addWidget(wwDBGrid1, 1, 0, 1, 4);
    auto* linhaInclui = new QHBoxLayout;
    MaskEdit1 = new vcl::TMaskEdit(acesso);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The 1 in the mask keeps the slashes in the text, and acrescenta passes that text to
    // rtl::StrToDate as it is.
    MaskEdit1->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    linhaInclui->addWidget(new QLabel(QStringLiteral("Número da Máquina:"), acesso));
    ComboBox1 = new QComboBox(acesso);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The chosen text itself, such as "MAQ. 3", is what acrescenta stores in the Maquina field.
    for (int i = 1; i <= 5; ++i)
        ComboBox1->addItem(QStringLiteral("MAQ. %1").arg(i));
    linhaInclui->addWidget(ComboBox1);
    linhaInclui->addWidget(new QLabel(QStringLiteral("Data:"), acesso));
    linhaInclui->addWidget(MaskEdit1);
    bbtn_incluir = new QPushButton(QStringLiteral("&Incluir"), acesso);
    bbtn_incluir->setObjectName(QStringLiteral("bbtn_incluir"));
    linhaInclui->addWidget(bbtn_incluir);
    linhaInclui->addStretch();
    la->addLayout(linhaInclui, 2, 0, 1, 4);
    // The order matters: the button leads to the machine, the machine to the date, and leaving the
    // date is what creates the row.
    setTabOrder(bbtn_incluir, ComboBox1);
    setTabOrder(ComboBox1, MaskEdit1);

    // Maintenance page.
    QWidget* manut = caderno_mapa->AddPage(QStringLiteral("&Manutenção"));
    auto* lm = new QGridLayout(manut);
    QFont vermelho = font();
    vermelho.setBold(true);
    lm->addWidget(new QLabel(QStringLiteral("Máquina Nº"), manut), 0, 0);
    DBText_maquina = new vcl::TDBText(manut);
    DBText_maquina->setObjectName(QStringLiteral("DBText_maquina"));
    DBText_maquina->SetDataSource(ds_mapa);
    DBText_maquina->SetDataField(QStringLiteral("Maquina"));
    DBText_maquina->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lm->addWidget(DBText_maquina, 0, 1);
    lm->addWidget(new QLabel(QStringLiteral("Data"), manut), 0, 2);
    DBEdit_data = new vcl::TDBEdit(manut);
    DBEdit_data->setObjectName(QStringLiteral("DBEdit_data"));
    DBEdit_data->SetDataSource(ds_mapa);
    DBEdit_data->SetDataField(QStringLiteral("Data"));
    // The date is filled by acrescenta when the row is created, so here it is only shown.
    DBEdit_data->SetReadOnly(true);
    DBEdit_data->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lm->addWidget(DBEdit_data, 0, 3);
    // The order of these rows sets the place on the page and, through creation order, the tab
    // order. The calculated fields depend on it: ValorContabil, Soma and IcmsDebitado come after
    // the amounts they are worked out from, so those are already typed when the cursor arrives.
    const struct {
        const char* campo;
        const char* rotulo;
        const char* nome;
    } edits[] = {
        {"COOInicial", "Cont. Ord. Op. Inicial", "DBEdit1"},
        {"COOFinal", "Cont. Ord. Op. Final", "DBEdit2"},
        {"ContReducoes", "Cont. de Reduções", "DBEdit3"},
        {"VendaBruta", "Venda Bruta", "DBEdit4"},
        {"Cancelamentos", "Cancelamentos", "DBEdit5"},
        {"Descontos", "Descontos", "DBEdit6"},
        {"ValorContabil", "Valor Contábil", "DBEdit7"},
        {"Diferido", "Substituição Tributária", "DBEdit8"},
        {"Isento", "Isentas e Não Trib.", "DBEdit9"},
        {"BC7", "Alíquota de 7%", "DBEdit10"},
        {"BC12", "Alíquota de 12%", "DBEdit11"},
        {"BC17", "Alíquota de 17%", "DBEdit12"},
        {"BC25", "Alíquota de 25%", "DBEdit13"},
        {"Soma", "Soma das Tributações", "DBEdit14"},
        {"IcmsDebitado", "ICMS DEBITADO:", "DBEdit16"},
    };
    int linha = 1;
    for (const auto& e : edits) {
        auto* rotulo = new QLabel(QString::fromUtf8(e.rotulo), manut);
        auto* edit = new vcl::TDBEdit(manut);
        edit->setObjectName(QLatin1String(e.nome));
        edit->SetDataSource(ds_mapa);
        edit->SetDataField(QLatin1String(e.campo));
        // Amounts are typed with a decimal comma; a thousands dot is dropped as it is typed.
        OnKeyPress(edit, [](QChar& k) {
            if (k == QLatin1Char('.')) k = QChar();
        });
        const int col = (linha - 1) / 8 * 2;
        lm->addWidget(rotulo, (linha - 1) % 8 + 1, col);
        lm->addWidget(edit, (linha - 1) % 8 + 1, col + 1);
        // The handlers find the edits by field name, so a renamed field must be changed in their
        // texts too; an unknown name gives a null pointer.
        Edits.insert(QLatin1String(e.campo), edit);
        ++linha;
    }
    auto* botoes = new QHBoxLayout;
    nav_pedd = new vcl::TDBNavigator(manut);
    nav_pedd->setObjectName(QStringLiteral("nav_pedd"));
    nav_pedd->SetDataSource(ds_mapa);
    botoes->addWidget(nav_pedd);
    bbtn_grava = new QPushButton(QStringLiteral("&Grava"), manut);
    bbtn_grava->setObjectName(QStringLiteral("bbtn_grava"));
    bbtn_cancela = new QPushButton(QStringLiteral("&Cancela"), manut);
    bbtn_cancela->setObjectName(QStringLiteral("bbtn_cancela"));
    bbtn_exclui = new QPushButton(QStringLiteral("&Exclui"), manut);
    bbtn_exclui->setObjectName(QStringLiteral("bbtn_exclui"));
    botoes->addWidget(bbtn_grava);
    botoes->addWidget(bbtn_cancela);
    botoes->addWidget(bbtn_exclui);
    botoes->addStretch();
    lm->addLayout(botoes, 9, 0, 1, 4);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    bbtn_sair->setObjectName(QStringLiteral("bbtn_sair"));
    rodape->addWidget(bbtn_sair);
    layout->addLayout(rodape);

    connect(bbtn_incluir, &QPushButton::clicked, this, [this] { bbtn_incluirClick(); });
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { bbtn_gravaClick(); });
    connect(bbtn_cancela, &QPushButton::clicked, this, [this] { bbtn_cancelaClick(); });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    // Today's date replaces whatever the box held each time it is entered, so passing straight
    // through it accepts today.
    OnEnter(MaskEdit1, [this] {
        MaskEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), win::Clock::today()));
    });
    OnExit(MaskEdit1, [this] { MaskEdit1Exit(); });
    OnExit(Edits.value(QStringLiteral("COOInicial")), [this] { DBEdit1Exit(); });
    // The calculated fields are worked out on entering them, so the user can still type over the
    // proposed value; entering the field again recalculates it.
    OnEnter(Edits.value(QStringLiteral("ValorContabil")), [this] { DBEdit7Enter(); });
    OnEnter(Edits.value(QStringLiteral("Soma")), [this] { DBEdit14Enter(); });
    OnEnter(Edits.value(QStringLiteral("IcmsDebitado")), [this] { DBEdit16Enter(); });
    OnExit(Edits.value(QStringLiteral("IcmsDebitado")), [this] { DBEdit16Exit(); });
    connect(wwKeyCombo1, &QComboBox::activated, this, [this] { wwIncrS1->setFocus(); });
    // A pending change is not thrown away without asking, by a navigator move or by a page switch.
    auto* filtro = new FiltroNavegador(this, [this] { return descartaPendente(); });
    // Only the four moves are guarded, since these are the buttons that leave the current row.
    for (vcl::TNavigateBtn b : {vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast})
        nav_pedd->Buttons(b)->installEventFilter(filtro);
    // Only the way back to the access page asks. Going to the maintenance page is free, because
    // MaskEdit1Exit switches to it before it appends the row.
    caderno_mapa->OnChanging = [this](int novo, bool& permite) {
        if (novo == 0) permite = descartaPendente();
    };
    caderno_mapa->OnChange = [this] {
        if (caderno_mapa->ActivePageIndex() == 1)
            Edits.value(QStringLiteral("COOInicial"))->setFocus();
        else
            bbtn_incluir->setFocus();
    };
}

// The table is opened first because the display formats are set on its fields. The format affects
// only how amounts are shown, not what is stored.
void TMapaResumo::FormCreate() {
    tbl_mapa->Open();
    for (const char* c : kCamposDinheiro)
        tbl_mapa->FieldByName(QLatin1String(c)).DisplayFormat = QLatin1String(kMoeda);
    wwIncrS1->SetDataSource(ds_mapa);
    wwKeyCombo1->SetDataSource(ds_mapa);
    wwDBGrid1->SetDataSource(ds_mapa);
    caderno_mapa->SetActivePage(0);
}

void TMapaResumo::FormShow() {
    PlaceTopCentered();
}

void TMapaResumo::FormActivate() {
    bbtn_incluir->setFocus();
}

void TMapaResumo::FormClose(vcl::TCloseAction& action) {
    // Closing the form drops a pending change without asking; caFree then has the form destroyed.
    if (pendente()) tbl_mapa->Cancel();
    action = vcl::caFree;
}

// True from the moment a row is in edit or insert, even with nothing typed; whether something
// changed is asked separately through Modified.
bool TMapaResumo::pendente() const {
    return tbl_mapa->State() == bde::DataSetState::Edit || tbl_mapa->State() == bde::DataSetState::Insert;
}

// Returns true when the caller may leave the current row. In that case nothing is pending any
// more, because the change was cancelled here or there was none.
bool TMapaResumo::descartaPendente() {
    // A new row without its first coupon number is the one the screen opened itself: nothing typed to lose.
    const bool novaVazia = tbl_mapa->State() == bde::DataSetState::Insert &&
                           Edits.value(QStringLiteral("COOInicial"))->Text().trimmed().isEmpty();
    // These cases need no question: nothing pending, a row put in edit but not changed, and a new
    // row with a blank COOInicial. The last needs its own test because acrescenta has already
    // filled the number, machine and date.
    if (!pendente() || !tbl_mapa->Modified() || novaVazia) {
        if (pendente()) tbl_mapa->Cancel();
        return true;
    }
    if (vcl::MessageDlg(QStringLiteral("Descarta as alterações do Mapa Diário ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return false;
    tbl_mapa->Cancel();
    return true;
}

// Starts the chain for a new row: the machine is chosen, then the date, and MaskEdit1Exit appends
// the row.
void TMapaResumo::bbtn_incluirClick() {
    MaskEdit1->SetText(QString());
    ComboBox1->setFocus();
}

// Leaves the table in insert with the number, machine and date filled. The number is provisional:
// posta takes a fresh one when the row is written.
void TMapaResumo::acrescenta(const QString& maquina, const QString& data) {
    m_nmapa = ProximoNMapa(*tbl_mapa);
    tbl_mapa->Append();
    tbl_mapa->FieldByName(QStringLiteral("NMAPA")).SetAsInteger(m_nmapa);
    tbl_mapa->FieldByName(QStringLiteral("Maquina")).SetAsString(maquina);
    tbl_mapa->FieldByName(QStringLiteral("Data")).SetAsDate(rtl::StrToDate(data));
}

void TMapaResumo::MaskEdit1Exit() {
    if (!core::T_Inicial && !tbl_mapa->Active()) return;
    // The page is switched before the row exists, so the switch itself has no new row to question.
    caderno_mapa->SetActivePage(1);
    acrescenta(ComboBox1->currentText(), MaskEdit1->Text());
    Edits.value(QStringLiteral("COOInicial"))->setFocus();
}

void TMapaResumo::DBEdit1Exit() {
    vcl::TDBEdit* coo = Edits.value(QStringLiteral("COOInicial"));
    // A new row whose first coupon number is left blank is taken as given up and is cancelled.
    if (tbl_mapa->State() == bde::DataSetState::Insert && coo->Text().trimmed().isEmpty()) {
        tbl_mapa->Cancel();
        bbtn_grava->setFocus();
    }
    // Puts a stored row in edit as soon as its first field is left, so the following fields can be
    // changed. An empty table has no row to edit.
    if (tbl_mapa->State() == bde::DataSetState::Browse && !tbl_mapa->IsEmpty()) tbl_mapa->Edit();
}

// Reads the text on the screen rather than the field, so amounts just typed count at once. campo
// must be a key of Edits.
double TMapaResumo::valorDe(const QString& campo) const {
    return ValorDoTexto(Edits.value(campo)->Text());
}

// Shared by the three calculated fields. The table is put in edit if it was only browsing; on an
// empty table just the text changes.
void TMapaResumo::escreveCalculado(const QString& campo, double valor, const QString& formato) {
    vcl::TDBEdit* e = Edits.value(campo);
    if (tbl_mapa->State() == bde::DataSetState::Browse && !tbl_mapa->IsEmpty()) tbl_mapa->Edit();
    const QString texto = rtl::FormatFloat(formato, valor);
    // The field takes the value read back from the formatted text, so what is stored equals what
    // is shown: 10.456 with two decimals is stored as 10.46.
    if (pendente()) tbl_mapa->FieldByName(campo).SetAsFloat(rtl::StrToFloat(texto));
    e->SetText(texto);
    // Selecting the whole text lets the first key typed replace the proposed value.
    e->selectAll();
}

// Gross sales less cancellations and discounts: 1000.00 - 50.00 - 20.00 proposes 930.00. The
// format has no thousands separator, so the text can be converted back to a number.
void TMapaResumo::DBEdit7Enter() {
    escreveCalculado(QStringLiteral("ValorContabil"),
                     valorDe(QStringLiteral("VendaBruta")) - valorDe(QStringLiteral("Cancelamentos")) -
                         valorDe(QStringLiteral("Descontos")),
                     QStringLiteral("########0.00"));
}

// Adds the deferred and exempt amounts to the four taxed bases. IcmsDebitado stays out because it
// is a tax and not a base.
void TMapaResumo::DBEdit14Enter() {
    double soma = 0;
    for (const char* c : {"Diferido", "Isento", "BC7", "BC12", "BC17", "BC25"})
        soma += valorDe(QLatin1String(c));
    escreveCalculado(QStringLiteral("Soma"), soma, QStringLiteral("########0.00"));
}

// Applies each rate to its own base: 100.00 at 7% and 200.00 at 17% give 7.00 + 34.00 = 41.00.
// Each product becomes Currency before it is added, so the sum is not made in binary fractions.
void TMapaResumo::DBEdit16Enter() {
    rtl::Currency total;
    const struct {
        const char* campo;
        int taxa;
    } bases[] = {{"BC7", 7}, {"BC12", 12}, {"BC17", 17}, {"BC25", 25}};
    for (const auto& b : bases) {
        // A blank base adds nothing, so its text is not converted at all.
        if (Edits.value(QLatin1String(b.campo))->Text().trimmed().isEmpty()) continue;
        total += rtl::Currency::fromDouble(valorDe(QLatin1String(b.campo)) * b.taxa / 100.0);
    }
    escreveCalculado(QStringLiteral("IcmsDebitado"), total.toDouble(), QStringLiteral("0.00"));
}

// Writes the pending row, and does nothing when there is none, so callers need not check first.
void TMapaResumo::posta() {
    if (!pendente()) return;
    // Hands the typed texts to the record before Post, including that of an edit that has not been
    // left yet.
    for (vcl::TDBEdit* e : Edits)
        e->UpdateRecord();
    // An edited row keeps the number it already has; only a new one goes on to the numbering
    // below.
    if (tbl_mapa->State() != bde::DataSetState::Insert) {
        tbl_mapa->Post();
        return;
    }
    // The number is taken again inside the write, so two workstations never share one.
    bde::Transaction transacao(*tbl_mapa->database());
    // The number is looked up through a second table object because tbl_mapa is holding the row
    // not yet posted.
    bde::Table ultimo;
    ultimo.SetDatabaseName(QStringLiteral("KALMIRO"));
    ultimo.SetTableName(QStringLiteral("MapaRes.db"));
    m_nmapa = ProximoNMapa(ultimo);
    tbl_mapa->FieldByName(QStringLiteral("NMAPA")).SetAsInteger(m_nmapa);
    tbl_mapa->Post();
    // The commit comes after the post, so reading the last number and writing the row that uses it
    // belong to one transaction.
    transacao.commit();
}

// Leaving the last field posts the row and opens the next one for the same machine, so a series
// can be typed without going back to the access page.
void TMapaResumo::DBEdit16Exit() {
    if (!pendente()) return;
    // Read before posta and acrescenta, because the current row is a new one afterwards.
    const QString maquina = tbl_mapa->FieldByName(QStringLiteral("Maquina")).AsString();
    posta();
    // The new row gets today's date, not the date of the row just posted. If the user stops here,
    // its blank COOInicial lets descartaPendente drop it without a question.
    acrescenta(maquina, rtl::DateToStr(win::Clock::today()));
    DBEdit_data->setFocus();
    DBEdit_data->selectAll();
}

void TMapaResumo::bbtn_gravaClick() {
    // Posting comes before the page switch, so no change is left pending when the access page
    // returns.
    posta();
    caderno_mapa->SetActivePage(0);
    bbtn_incluir->setFocus();
}

void TMapaResumo::bbtn_cancelaClick() {
    if (pendente()) tbl_mapa->Cancel();
    caderno_mapa->SetActivePage(0);
    bbtn_sair->setEnabled(true);
    bbtn_incluir->setFocus();
}

void TMapaResumo::bbtn_excluiClick() {
    if (vcl::MessageDlg(QStringLiteral("Confirma exclusão do Mapa Diário ?"), vcl::mtConfirmation,
                        vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        // A change in progress is cancelled first, so Delete does not run on a row still being
        // edited.
        if (pendente()) tbl_mapa->Cancel();
        if (!tbl_mapa->IsEmpty()) tbl_mapa->Delete();
    }
    caderno_mapa->SetActivePage(0);
    bbtn_incluir->setFocus();
}

// ---- report

TSelR_MapaResumo::TSelR_MapaResumo(QWidget* owner)
    : reports::TSelR_Base(owner, QStringLiteral("Relatório Mapa Resumo"), reports::EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("SelR_MapaResumo"));
    SetTiposRelatorio({});
    SetPeriodo(true);
}

// Proposes a period of one day, today; the query includes both of its ends.
void TSelR_MapaResumo::FormCreate() {
    const QString hoje = rtl::DateToStr(win::Clock::today());
    MaskEdit1->SetText(hoje);
    MaskEdit2->SetText(hoje);
}

// Describes the report as data: the query, the page and the columns. RelTexto does not read this
// definition and prints its own layout, so a column added or moved here has to be changed there as
// well.
reports::DefinicaoRelatorio TSelR_MapaResumo::Definicao(int, int) const {
    using reports::Coluna;
    reports::DefinicaoRelatorio def;
    def.titulo = QStringLiteral("MAPA RESUMO ECF");
    // Both ends of the period are included, and rows come in date order.
    def.sql = QStringLiteral("SELECT * FROM MAPARES WHERE (data>=:data1 AND data<=:data2)") +
              QStringLiteral(" ORDER BY ") + QStringLiteral("data");
    def.filtroMoeda = false;
    def.larguraTexto = 135;
    def.paisagem = true;
    const QString v = reports::kMascaraValor;
    // The last two numbers of each column chain together as start and width: 0 + 16 = 16, 16 + 18
    // = 34, 34 + 12 = 46, up to 247 + 18 = 265. Widening one column means shifting every column
    // after it.
    def.colunas = {
        Coluna(QStringLiteral("N.Maq."), QStringLiteral("Maquina"), {}, 0, 0, 16),
        Coluna(QStringLiteral("Data"), QStringLiteral("Data"), {}, 0, 16, 18),
        Coluna(QStringLiteral("COOI"), QStringLiteral("COOInicial"), QStringLiteral("000000"), 7, 34, 12),
        Coluna(QStringLiteral("COOF"), QStringLiteral("COOFinal"), QStringLiteral("000000"), 14, 46, 12),
        Coluna(QStringLiteral("C.R."), QStringLiteral("ContReducoes"), QStringLiteral("0000"), 21, 58, 9),
        Coluna(QStringLiteral("V. Bruta"), QStringLiteral("VendaBruta"), v, 25, 67, 18, true),
        Coluna(QStringLiteral("Canc."), QStringLiteral("Cancelamentos"), v, 35, 85, 16, true),
        Coluna(QStringLiteral("Desc."), QStringLiteral("Descontos"), v, 45, 101, 16, true),
        Coluna(QStringLiteral("V.Contab."), QStringLiteral("ValorContabil"), v, 55, 117, 18, true),
        Coluna(QStringLiteral("Subst."), QStringLiteral("Diferido"), v, 65, 135, 16, true),
        Coluna(QStringLiteral("Isento"), QStringLiteral("Isento"), v, 75, 151, 16, true),
        Coluna(QStringLiteral("BC 07%"), QStringLiteral("BC7"), v, 85, 167, 16, true),
        Coluna(QStringLiteral("BC 12%"), QStringLiteral("BC12"), v, 95, 183, 16, true),
        Coluna(QStringLiteral("BC 17%"), QStringLiteral("BC17"), v, 105, 199, 16, true),
        Coluna(QStringLiteral("BC 25%"), QStringLiteral("BC25"), v, 115, 215, 16, true),
        Coluna(QStringLiteral("Soma"), QStringLiteral("Soma"), v, 125, 231, 16, true),
        Coluna(QStringLiteral("ICMS"), QStringLiteral("IcmsDebitado"), v, 125, 247, 18, true),
    };
    return def;
}

// Prints the rows of wwQ_Relatorio on the text printer. The header, width, lines per page and
// preview are set before Inicia, printing happens between Inicia and Finaliza, and each map gets a
// title, a line of values, its tax and a rule of dashes.
void TSelR_MapaResumo::RelTexto(const reports::DefinicaoRelatorio&) {
    using reports::CodigoTexto;
    using reports::FormataNumero;
    if (!PrintFast1) return;
    reports::ImpressoraTexto& pf = *PrintFast1;
    bde::Query& q = *wwQ_Relatorio;
    if (!wwtbl_parametros->Active()) wwtbl_parametros->Open();
    // Gives an empty text when the parameters table has no row, so the header then prints its
    // labels without values.
    auto param = [this](const char* campo) {
        return wwtbl_parametros->IsEmpty() ? QString()
                                           : wwtbl_parametros->FieldByName(QLatin1String(campo)).AsString();
    };
    reports::CabecalhoTexto cab;
    cab.Title1 = QStringLiteral("MAPA RESUMO ECF");
    cab.Left2 = QStringLiteral("FIRMA     : ") + param("RAZAO_SOCIAL");
    cab.Left3 =
        QStringLiteral("INSC. EST : ") + param("INSCRICAO") + QStringLiteral("CGC(MF) : ") + param("CGC");
    cab.Left4 = QStringLiteral("Período: ") + Data1() + QStringLiteral(" a ") + Data2();
    // Each caption carries its own column, and it is not always that of the values: "V. Bruta"
    // stands at 27 over values printed from 25. Moving a value column means changing this text and
    // colunas together.
    cab.ColHeader1 =
        QStringLiteral("N.Maq.,0;COOI,7;COOF,14;C.R.,21;V. Bruta,27;Canc.,40;Desc.,50;V.Contab.,56;"
                       "Subst.,69;Isento,79;BC 07%,89;BC 12%,99;BC 17%,109;BC 25%,119;Soma,131");
    pf.SetHeaderData(cab);
    pf.SetPageWidth(135);
    if (!Table1->Active()) Table1->Open();
    // An adjustments row without its line count prints full pages rather than a header per line.
    const int linhas = Table1->IsEmpty() ? 0 : Table1->FieldByName(QStringLiteral("QLinhas")).AsInteger();
    // Zero and negative counts fall back to 60 lines as well.
    pf.SetQtLines(linhas > 0 ? linhas : 60);
    pf.SetPreview(true);
    pf.SetPageHeader(true);
    pf.ConfImpr();
    // Without a start there is nothing to finish, so only the status text is cleared and Finaliza
    // is not called.
    if (!pf.Inicia()) {
        vcl::SetStatusText(StatusBar1, QString());
        return;
    }
    // Stays on for the whole report, whose lines are 135 columns wide, and is ended by
    // FimComprimido after the last total.
    pf.ImprimeCodigo(CodigoTexto::Comprimido);
    const QString valor = QStringLiteral("###,##0.00");
    // somados, colunas and totais share one index: entry 3 is Diferido, printed at column 65 and
    // added in totais[3]. ValorContabil is not in the list, which leaves the gap at column 55 for
    // linhaDeValores.
    const char* const somados[] = {"VendaBruta", "Cancelamentos", "Descontos", "Diferido", "Isento",
                                   "BC7",        "BC12",          "BC17",      "BC25",     "Soma"};
    const int colunas[] = {25, 35, 45, 65, 75, 85, 95, 105, 115, 125};
    // Currency totals keep binary rounding from building up over many rows.
    rtl::Currency totais[10];
    rtl::Currency totalIcms;
    auto numero = [&q](const char* campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); };
    // Prints one line of eleven values, from a row or from the totals, depending on the function
    // it is given. The extra value goes in just before index 3, so the columns run 45, 55, 65;
    // index 9, at column 125, ends the line.
    auto linhaDeValores = [&](const std::function<double(int)>& de, double contabil) {
        for (int i = 0; i < 10; ++i) {
            if (i == 3) pf.Imprime(CodigoTexto::Nenhum, FormataNumero(valor, contabil), 55, false);
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(valor, de(i)), colunas[i], i == 9);
        }
    };
    for (q.First(); !q.Eof(); q.Next()) {
        // Six digits with leading zeros, so map 42 prints as 000042; the same text is used again
        // on the tax line.
        const QString nmapa = rtl::FormatFloat(QStringLiteral("000000"), numero("NMAPA"));
        pf.Imprime(CodigoTexto::Negrito,
                   QStringLiteral("MAPA NUMERO: ") + nmapa + QStringLiteral("        DATA:") +
                       q.FieldByName(QStringLiteral("Data")).AsString(),
                   10, true);
        // Bold ends here so that it covers only the title line and not the values.
        pf.ImprimeCodigo(CodigoTexto::FimNegrito);
        pf.Imprime(CodigoTexto::Nenhum, q.FieldByName(QStringLiteral("Maquina")).AsString(), 0, false);
        pf.Imprime(CodigoTexto::Nenhum, rtl::FormatFloat(QStringLiteral("000000"), numero("COOInicial")), 7,
                   false);
        pf.Imprime(CodigoTexto::Nenhum, rtl::FormatFloat(QStringLiteral("000000"), numero("COOFinal")), 14,
                   false);
        pf.Imprime(CodigoTexto::Nenhum, rtl::FormatFloat(QStringLiteral("0000"), numero("ContReducoes")), 21,
                   false);
        linhaDeValores([&](int i) { return numero(somados[i]); }, numero("ValorContabil"));
        pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
        pf.Imprime(CodigoTexto::Nenhum,
                   QStringLiteral("TOTAL DE IMPOSTO DO MAPA NUMERO: ") + nmapa + QStringLiteral(" ====> ") +
                       FormataNumero(QStringLiteral("###,###,##0.00"), numero("IcmsDebitado")),
                   0, true);
        pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
        pf.Imprime(CodigoTexto::Nenhum, reports::RepeteCaractere(QLatin1Char('-'), 135), 0, true);
        // Adds up the same ten fields that were printed; the tax has its own total because it is
        // printed on a separate line.
        for (int i = 0; i < 10; ++i)
            totais[i] += rtl::Currency::fromDouble(numero(somados[i]));
        totalIcms += rtl::Currency::fromDouble(numero("IcmsDebitado"));
    }
    // Also reached when the period has no rows, in which case the totals print as zero.
    pf.Imprime(CodigoTexto::Nenhum, QStringLiteral("Total Geral do Período..."), 0, false);
    // The accounting total is worked out from the totals of sales, cancellations and discounts, as
    // DBEdit7Enter does for a single row, and not added up from the rows' ValorContabil.
    linhaDeValores([&](int i) { return totais[i].toDouble(); },
                   (totais[0] - totais[1] - totais[2]).toDouble());
    pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
    pf.Imprime(CodigoTexto::Negrito,
               QStringLiteral("TOTAL GERAL DOS MAPAS: ") +
                   FormataNumero(QStringLiteral("###,###,##0.00"), totalIcms.toDouble()),
               10, true);
    pf.ImprimeCodigo(CodigoTexto::FimNegrito);
    pf.ImprimeCodigo(CodigoTexto::FimComprimido);
    // Ejects the last page before Finaliza ends the report, after bold and compressed type have
    // been switched off.
    pf.SaltaPagina();
    pf.Finaliza();
    vcl::SetStatusText(StatusBar1, QString());
}

} // namespace printer_tools
