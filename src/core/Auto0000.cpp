#include "Auto0000.h"

#include "MenuPrincipal.h"
#include "Programa.h"
#include "SharedTables.h"
#include "core/controls/Balloon.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/SingleInstance.h"
#include "printers/Impfisc.h"
#include "printers/printfast.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

TT_Inicial* T_Inicial = nullptr;
int NivelUsuario = 0;
QString NomeUsuario;
bool Logado = false;
QString RelatorioEscolhido;
bool ImportouPedido = false;
int UltimoErroECF = 0;
int PortaUrano = 0;
int ContadorUso[kContadores] = {};

std::function<bool(TT_Inicial&)> TT_Inicial::Login;
std::function<void(TT_Inicial&)> TT_Inicial::AfterLogin;

namespace {

// White behind a panel, through its palette: a style sheet would reach its menus and buttons too.
void brancoAoFundo(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The Urano driver runs while the program runs; only the exact text selects it.
bool usaUrano(bde::Table& parametros) {
    return parametros.FieldByName(QStringLiteral("IMPRESSORA")).AsString() == QLatin1String("Urano");
}

struct Hosted {
    bde::Table* TT_Inicial::*member;
    const char* name;
    const char* table;
    const char* database;
    bool open;
    const char* order;
    bool filtered;
};

const Hosted kHosted[] = {
#define VALDORA_DESCRIBE_DATASET(n, table, database, open, order, filtered)                                  \
    {&TT_Inicial::n, #n, table, database, open, order, filtered},
    VALDORA_HOSTED_DATASETS(VALDORA_DESCRIBE_DATASET)
#undef VALDORA_DESCRIBE_DATASET
};

struct Counted {
    bde::Table* TT_Inicial::*member;
};

const Counted kCounted[] = {
#define VALDORA_COUNTED(n) {&TT_Inicial::n},
    VALDORA_COUNTED_DATASETS(VALDORA_COUNTED)
#undef VALDORA_COUNTED
};
static_assert(sizeof(kCounted) / sizeof(kCounted[0]) == kContadores);

const char* const kMeses[] = {"Jan.", "Fev.", "Mar.", "Abr.", "Mai.", "Jun.",
                              "Jul.", "Ago.", "Set.", "Out.", "Nov.", "Dez."};

} // namespace

QString TextoData(const QDate& day) {
    return QStringLiteral("%1 de %2 de %3")
        .arg(day.day())
        .arg(QLatin1String(kMeses[day.month() - 1]))
        .arg(day.year());
}

TT_Inicial::TT_Inicial(QWidget* owner) : vcl::TForm(owner) {
    declareSharedTables();
    SetFormStyle(vcl::fsMDIForm);
    SetCaption(QStringLiteral("..."));
    SetKeyPreview(true);
    PrgFisc1 = new printers::TPrgFisc(ecf::BibliotecasDoPrograma(), this);
    PrgFisc1->setObjectName(QStringLiteral("PrgFisc1"));
    // Bound, so that a coupon screen learns that a coupon is already open (code 10).
    PrgFisc1->OnError = [this](int codigo, const QString& texto) { PrgFisc1Error(codigo, texto); };
    PF1 = new printers::TPrintFast(this);
    PF1->setObjectName(QStringLiteral("PF1"));

    for (const Hosted& h : kHosted) {
        auto* t = new bde::Table(this);
        t->setObjectName(QLatin1String(h.name));
        t->SetDatabaseName(QLatin1String(h.database));
        t->SetTableName(QLatin1String(h.table));
        const QString order = QLatin1String(h.order);
        if (order.startsWith(QLatin1Char('[')))
            t->SetIndexName(order.mid(1, order.size() - 2));
        else if (!order.isEmpty())
            t->SetIndexFieldNames(order);
        t->SetFiltered(h.filtered);
        this->*h.member = t;
        m_hosted.push_back(t);
    }
    DSNiver = new bde::DataSource(Niver, this);
    DSVendedores = new bde::DataSource(wwTbl_vendedor, this);
    DSLocal = new bde::DataSource(wwtbl_local, this);
    wwtbl_metas->SetMasterSource(DSVendedores);
    wwtbl_metas->SetMasterFields(QStringLiteral("CODIGO"));
    Clientes->SetMasterSource(DSLocal); // no master fields: every customer

    // After every post the hook calls TblCommit and refreshes one hosted dataset.
    auto hook = [this](bde::Table* posted, bde::Table* refreshed) {
        posted->AfterPost = [this, refreshed](bde::Table& t) {
            TblCommit(&t);
            refreshed->Refresh();
        };
    };
    for (bde::Table* t :
         {wwtbl_praca,     wwTbl_forn,       wwTbl_vendedor,     wwTbl_trans,    wwTbl_grpprods,
          wwTbl_cfop,      wwtbl_sittrib,    wwtbl_historicos,   wwtbl_observ,   wwtbl_produto,
          wwtbl_bancos,    wwtbl_movbanc,    wwtbl_saldocta,     wwtbl_opbanc,   wwtbl_parametros,
          wwtbl_grntvenda, wwtbl_grntcompra, wwtbl_padronizados, wwtbl_pedidos,  wwtbl_index,
          wwtbl_tblpreco,  wwtbl_modulos,    wwTbl_Tpmoeda,      wwTbl_PlanoCta, wwTbl_MovCaixa,
          wwTbl_SldCaixa,  wwtbl_Fpagto,     wwtbl_tipoativ,     wwtbl_mvtoprod, wwtbl_Histo,
          tbl_ctareceb,    tbl_ctapagar,     tbl_parcrece,       tbl_parcpaga})
        hook(t, t);
    hook(wwtbl_clientes, wwtbl_clientes);
    hook(Clientes, wwtbl_clientes);
    hook(wwtbl_ctacorr, wwtbl_ctacorr);
    hook(Vendas, wwtbl_ctacorr);
    hook(wwtbl_usuarios, wwtbl_usuarios);
    hook(Administradores, wwtbl_usuarios);
    for (bde::Table* t : {wwtbl_mestre, T_AjusteSist, wwtbl_MovPatri, wwtbl_local, wwtbl_scont})
        hook(t, wwtbl_mestre);

    // The order's columns read from its customer, seller and payment form.
    const struct {
        const char* nome;
        bde::Table* tabela;
        const char* chave;
        const char* resultado;
        int largura;
    } consultasDoPedido[] = {
        {"NewVendedor", wwTbl_vendedor, "VENDEDOR", "NOME", 30},
        {"NewForma", wwtbl_Fpagto, "FORM_PAGTO", "NOME", 30},
        {"NewCidadeCli", wwtbl_clientes, "CLIENTE", "CIDADE", 35},
        {"NewCIDADE", wwtbl_clientes, "CLIENTE", "CIDADE", 35},
        {"NewEndereco", wwtbl_clientes, "CLIENTE", "ENDERECO", 40},
        {"NewUF", wwtbl_clientes, "CLIENTE", "UF", 2},
        {"NewConceito", wwtbl_clientes, "CLIENTE", "COMPLEMENTO", 30},
    };
    for (const auto& c : consultasDoPedido)
        wwtbl_pedidos->AddLookupField(QLatin1String(c.nome), bde::FieldType::Alpha, c.largura, c.tabela,
                                      QLatin1String(c.chave), QStringLiteral("CODIGO"),
                                      QLatin1String(c.resultado));

    // The production lines' product name, unit and stock.
    ProdPed->AddLookupField(QStringLiteral("NewProduto"), bde::FieldType::Alpha, 40, wwtbl_produto,
                            QStringLiteral("CodigoProd"), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    ProdPed->AddLookupField(QStringLiteral("NewUnid"), bde::FieldType::Alpha, 3, wwtbl_produto,
                            QStringLiteral("CodigoProd"), QStringLiteral("CODIGO"),
                            QStringLiteral("UNIDADE"));
    ProdPed->AddLookupField(QStringLiteral("NewEst"), bde::FieldType::Number, 0, wwtbl_produto,
                            QStringLiteral("CodigoProd"), QStringLiteral("CODIGO"),
                            QStringLiteral("SALDO_ATU"));

    // The frame is white where the screens open and behind the header; its menus and buttons keep the
    // program's own colours, so the highlighted item of a menu stays visible.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Menus and panels; which of them show is decided at every activation.
    const ExecutaComando executa = [this](const QString& comando) { Comando(comando); };
    Completo = ConstroiMenu(QStringLiteral("Completo"), this, executa);
    Lirna = ConstroiMenu(QStringLiteral("Lirna"), this, executa);
    CupomQuilta = ConstroiMenu(QStringLiteral("CupomQuilta"), this, executa);
    CupomQuilta1 = ConstroiMenu(QStringLiteral("CupomQuilta1"), this, executa);
    MainMenu1 = ConstroiMenu(QStringLiteral("MainMenu1"), this, executa);
    for (QMenuBar* menu : {Completo, Lirna, CupomQuilta, CupomQuilta1, MainMenu1})
        layout->addWidget(menu);
    escolheMenu(Completo);

    // The edition's and the workstations' panels share one place at the top left of the frame, above the
    // header; at most one of them shows.
    PanelQuilta = ConstroiPainel(QStringLiteral("PanelQuilta"), this, executa);
    PanelQuilta1 = ConstroiPainel(QStringLiteral("PanelQuilta1"), this, executa);
    PanelQuilta2 = ConstroiPainel(QStringLiteral("PanelQuilta2"), this, executa);
    for (QFrame* painel : {PanelQuilta, PanelQuilta1, PanelQuilta2}) {
        painel->hide();
        layout->addWidget(painel, 0, Qt::AlignLeft);
    }

    // The header: the standard panels at its left; the date line, the clock and the logged user; the
    // change-log button; the picture panel at its right.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    brancoAoFundo(Panel1);
    auto* header = new QHBoxLayout(Panel1);
    header->setContentsMargins(2, 2, 2, 2);
    Panel5 = ConstroiPainel(QStringLiteral("Panel5"), Panel1, executa);
    PSimples = ConstroiPainel(QStringLiteral("PSimples"), Panel1, executa);
    PSimples->hide();
    header->addWidget(Panel5);
    header->addWidget(PSimples);
    header->addStretch();
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    Data = new QLabel(Panel1);
    Data->setObjectName(QStringLiteral("Data"));
    Hora = new QLabel(QStringLiteral("00:00:00"), Panel1);
    Hora->setObjectName(QStringLiteral("Hora"));
    lbl_usuario = new QLabel(Panel1);
    lbl_usuario->setObjectName(QStringLiteral("lbl_usuario"));
    for (QLabel* l : {Data, Hora, lbl_usuario}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textos->addWidget(l);
    }
    header->addLayout(textos);
    auto* log = new QPushButton(Panel1);
    log->setObjectName(QStringLiteral("SpeedButton28"));
    log->setFlat(true);
    log->setFocusPolicy(Qt::NoFocus);
    log->setFixedSize(16, 16);
    log->setProperty("comando", QStringLiteral("SpeedButton28Click"));
    connect(log, &QPushButton::clicked, this, [this] { Comando(QStringLiteral("SpeedButton28Click")); });
    header->addWidget(log, 0, Qt::AlignBottom);
    SpeedButton28 = log;
    Panel6 = new QFrame(Panel1);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* figura = new QHBoxLayout(Panel6);
    figura->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Panel6);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    figura->addWidget(Image1);
    header->addWidget(Panel6);
    layout->addWidget(Panel1);

    Panel4 = ConstroiPainel(QStringLiteral("Panel4"), this, executa);
    Panel4->hide();
    layout->addWidget(Panel4, 0, Qt::AlignLeft);
    if (QMdiArea* area = MdiArea()) {
        area->setBackground(Qt::white);
        layout->addWidget(area, 1);
    }

    // Hints show as balloons above and to the right of the pointer.
    BalloonHint1 = new TBalloonHint(this);
    BalloonHint1->setObjectName(QStringLiteral("BalloonHint1"));
    BalloonHint1->SetShape(bsRoundRect);
    BalloonHint1->SetPosition(bpAboveRight);
    BalloonHint1->SetShadowDepth(8);
    BalloonHint1->SetActive(true);

    RichEdit1 = new QPlainTextEdit(QStringLiteral("Importando Pedidos"), this);
    RichEdit1->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Hora->setText(win::Clock::time().toString(QStringLiteral("hh:mm:ss"))); });
    Timer1->start();
    Timer2 = new QTimer(this); // disabled, as at design; nothing drives it
    // The buttons and items show from the start whether their command can run.
    AtualizaComandos();
}

TT_Inicial::~TT_Inicial() {
    if (T_Inicial == this) T_Inicial = nullptr;
}

bde::Table* TT_Inicial::HostedDataSet(const QString& name) const {
    for (bde::Table* t : m_hosted)
        if (t->objectName() == name) return t;
    return nullptr;
}

void TT_Inicial::openHosted() {
    for (const Hosted& h : kHosted) {
        if (!h.open) continue;
        try {
            (this->*h.member)->Open();
        } catch (const bde::EDatabaseError& e) {
            FalhaDeAbertura(QLatin1String(h.database), e);
        }
    }
}

void TT_Inicial::FormCreate() {
    T_Inicial = this;
    openHosted();

    // The default fiscal operation codes keep one row: from 2003 on, the first of several rows goes, and
    // the parameters take the cash-sale code of the row that stays.
    if (win::Clock::today() >= QDate(2003, 1, 1) && CFOP->RecordCount() > 1) {
        CFOP->First();
        CFOP->Delete();
        wwtbl_parametros->Edit();
        wwtbl_parametros->FieldByName(QStringLiteral("IMPF_CFOP"))
            .SetAsString(CFOP->FieldByName(QStringLiteral("AvistaRS")).AsString());
        wwtbl_parametros->Post();
    }
    CFOP->First();
    PegaData();
    ImportaPedido = false;
    ClienteEscolhido.clear();
    if (VerificaInstancia(Caption())) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    SetCaption(wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    wwtbl_parametros->Refresh();
    PegaTImpFisc();
    if (usaUrano(*wwtbl_parametros)) {
        PortaUrano = wwtbl_parametros->FieldByName(QStringLiteral("IF_PORTA")).AsInteger();
        PrgFisc1->IniciaDriver(PortaUrano);
    }
}

void TT_Inicial::PegaTImpFisc() {
    PrgFisc1->SetECFModel(printers::ModeloPorTexto(
        wwtbl_parametros->FieldByName(QStringLiteral("IMPRESSORA")).AsString(), PrgFisc1->ECFModel()));
}

void TT_Inicial::ConfImpr() {
    printers::ConfImpr(*PF1, *wwtbl_parametros);
}

void TT_Inicial::PrgFisc1Error(int ErrorCode, const QString& MsgError) {
    UltimoErroECF = ErrorCode;
    vcl::MessageDlg(MsgError, vcl::mtInformation, vcl::mbOK);
}

void TT_Inicial::FormShow() {
    const bde::TableDef* exporta = bde::Session::instance().tableDef(QStringLiteral("Exporta"));
    if (exporta &&
        bde::Session::instance().database(QStringLiteral("c:\\Sistema\\")).tableExists(exporta->name))
        Exporta->Open();
    ChamadoPorPedido = CupomParaNota = PedidoParaCupom = ReceberDoPedido = BloquetoDoCupom = false;
    std::fill(std::begin(ContadorUso), std::end(ContadorUso), 0);

    Logado = Login ? Login(*this) : false;
    if (!Logado) {
        vcl::MessageDlg(QStringLiteral("Acesso ao Sistema Negado"), vcl::mtWarning, vcl::mbOK);
        hide();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    lbl_usuario->setText(NomeUsuario);
    {
        vcl::Hourglass wait;
        wwtbl_mestre->Open();
        wwtbl_parametros->Open();
    }
    const QString razao = wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    if (!razao.isEmpty()) SetCaption(QStringLiteral("  ") + razao);
    AtualizaComandos();
    if (AfterLogin) AfterLogin(*this);
}

namespace {

// A setting of a one-row table; empty when the table has no row or cannot be read.
QString ajuste(bde::Table* t, const char* campo) {
    try {
        if (!t->Active()) t->Open();
        return t->IsEmpty() ? QString() : t->FieldByName(QLatin1String(campo)).AsString();
    } catch (const bde::EDatabaseError&) {
        return {};
    }
}

bool ajusteLigado(bde::Table* t, const char* campo) {
    try {
        if (!t->Active()) t->Open();
        return !t->IsEmpty() && t->FieldByName(QLatin1String(campo)).AsBoolean();
    } catch (const bde::EDatabaseError&) {
        return false;
    }
}

} // namespace

QString TT_Inicial::Versoes() const {
    return ajuste(T_AjusteSist, "Versoes");
}

bool TT_Inicial::Cupom1ou2() const {
    return ajusteLigado(T_AjusteSist, "Cupom1ou2");
}

QString TT_Inicial::NomeMaquina() const {
    return ajuste(Maquina, "Maquina");
}

void TT_Inicial::escolheMenu(QMenuBar* menu) {
    for (QMenuBar* m : {Completo, Lirna, CupomQuilta, CupomQuilta1, MainMenu1})
        m->setVisible(m == menu);
    m_menuAtual = menu;
}

void TT_Inicial::FormActivate() {
    for (QFrame* painel : {PSimples, PanelQuilta, PanelQuilta1, PanelQuilta2})
        painel->hide();
    Panel5->show();

    const QString versoes = Versoes();
    QMenuBar* menu = Completo;
    if (versoes == QLatin1String("Grupo Lirna")) {
        menu = Lirna;
    } else if (versoes == QLatin1String("Cupom Quilta")) {
        menu = CupomQuilta;
        PanelQuilta->show();
        Panel5->hide();
    }
    if (auto* mapa = Completo->findChild<QAction*>(QStringLiteral("MapaResumo1")))
        mapa->setVisible(ajusteLigado(T_AjusteSist, "Mapa"));

    // The workstation wins over the edition, and leaves the standard panel as it is. Its panel takes the
    // place of the edition's: the three share one spot, so only one of them shows.
    const QString maquina = NomeMaquina();
    QFrame* painel = nullptr;
    if (maquina == QStringLiteral("Máquina 01")) {
        menu = CupomQuilta;
        painel = PanelQuilta;
    } else if (maquina == QStringLiteral("Máquina 02")) {
        menu = CupomQuilta1;
        painel = PanelQuilta1;
    } else if (maquina == QStringLiteral("Máquina 03")) {
        menu = MainMenu1;
        painel = PanelQuilta2;
    }
    if (painel)
        for (QFrame* p : {PanelQuilta, PanelQuilta1, PanelQuilta2})
            p->setVisible(p == painel);
    escolheMenu(menu);
    AtualizaComandos();
}

void TT_Inicial::AtualizaComandos() {
    const auto disponivel = [this](const QString& comando) { return ComandoDisponivel(comando); };
    // Only the frame's own menus and panels: the screens inside it keep their buttons as they are.
    for (QWidget* w : std::initializer_list<QWidget*>{Completo, Lirna, CupomQuilta, CupomQuilta1, MainMenu1,
                                                      Panel1, Panel4})
        HabilitaComandos(w, disponivel);
}

void TT_Inicial::FormClose(vcl::TCloseAction& action) {
    if (vcl::MessageDlg(QStringLiteral("Confirma Saída do Sistema ?"), vcl::mtConfirmation, vcl::mbYesNo) !=
        vcl::mrYes) {
        action = vcl::caNone;
        return;
    }
    // Each screen closes as its own window closes it, keeping or refusing what it does then; one that stays
    // open keeps the program open.
    if (!CloseChildren()) {
        action = vcl::caNone;
        return;
    }
    if (usaUrano(*wwtbl_parametros))
        PrgFisc1->EncerraDriver(wwtbl_parametros->FieldByName(QStringLiteral("IF_PORTA")).AsInteger());
    // The program ends normally; it ends no other process.
    action = vcl::caFree;
}

void TT_Inicial::GeraLog(const QString& Usuario, const QString& Mensagem, const QString& Detalhe) {
    GravaLog(Usuario, Mensagem + QStringLiteral(" - ") + Detalhe);
}

void TT_Inicial::GravaLog(const QString& Usuario, const QString& Descricao) {
    // The number is taken atomically, so two workstations logging at once never share one.
    bde::Database& db = *Log->database();
    bde::Transaction t(db);
    const qint64 codigo = db.nextSequence(QStringLiteral("Log.CODIGO"), [this] {
        Log->Refresh();
        Log->SetIndexFieldNames(QStringLiteral("CODIGO"));
        Log->Last();
        return qint64(Log->FieldByName(QStringLiteral("CODIGO")).AsInteger()) + 1;
    });
    Log->Append();
    Log->FieldByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
    Log->FieldByName(QStringLiteral("DATA")).SetAsDate(win::Clock::today());
    Log->FieldByName(QStringLiteral("HORA"))
        .SetAsString(win::Clock::time().toString(QStringLiteral("hh:mm:ss")));
    Log->FieldByName(QStringLiteral("USUARIO")).SetAsString(Usuario);
    Log->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(Descricao);
    Log->Post();
    t.commit();
}

void TT_Inicial::TblCommit(bde::Table*) {}

void TT_Inicial::PegaData() {
    Data->setText(TextoData(win::Clock::today()));
}

int* ContadorDe(const bde::Table* dataset) {
    if (!T_Inicial || !dataset) return nullptr;
    for (int i = 0; i < kContadores; ++i)
        if (T_Inicial->*kCounted[i].member == dataset) return &ContadorUso[i];
    return nullptr;
}

void AbreUso(bde::Table* dataset) {
    if (int* c = ContadorDe(dataset)) ++*c;
    dataset->Open();
}

void FechaUso(bde::Table* dataset) {
    int* c = ContadorDe(dataset);
    if (!c) return;
    if (*c > 0) --*c;
    if (*c == 0) dataset->Close();
}

bool VerificaInstancia(const QString&) {
    // One guard for the life of the process: while it is held, the name exists for any later copy.
    static win::SingleInstance* guard = nullptr;
    if (guard) return false;
    auto* instance = new win::SingleInstance(QStringLiteral("SAC"), qApp);
    if (instance->isFirst()) {
        guard = instance;
        QObject::connect(instance, &win::SingleInstance::activationRequested, qApp, [] {
            // Only a main form already shown comes to the front: showing one still waiting for its
            // login, or hidden after a refused one, would run the login again.
            if (!T_Inicial || !T_Inicial->isVisible()) return;
            T_Inicial->showNormal();
            T_Inicial->raise();
            T_Inicial->activateWindow();
        });
        return false;
    }
    instance->signalFirst();
    instance->deleteLater();
    return true;
}

} // namespace core
