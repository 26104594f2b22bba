// Two workstations, each a process with a root and a fiscal printer of its own, selling at once through the
// counter screen's own routines on one shared database; one of them is killed in the middle of a sale and
// started again, and its interrupted coupon is cancelled there. Afterwards no number was taken twice, the
// numbers promised without gaps have none, and every balance is the sum of its movements.
#include "../platform/bde/EngineTest.h"
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "counter/BemaVend.h"
#include "counter/ConsultaClientesFinanceiro.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoBemafi32.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/Settings.h"
#include "support/Child.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>

#include <csignal>
#include <memory>
#include <tuple>

namespace {

// The sale's day on every workstation.
const QDateTime kDia(QDate(2024, 3, 15), QTime(10, 0));
// Coupons each workstation sells; every fourth is cancelled while in progress.
constexpr int kCupons = 20;
// The workstation killed dies in this coupon, once the printer has taken its second item.
constexpr int kMorreNoCupom = 11;

// Answers every box as the cashier would (Yes to a question, OK otherwise) and appends its text to a
// file, where the test reads what each workstation was shown.
class CaixasNoArquivo : public vcl::DialogHandler {
public:
    explicit CaixasNoArquivo(const QString& arquivo)
        : m_arquivo(arquivo), m_anterior(vcl::SetDialogHandler(this)) {}
    ~CaixasNoArquivo() override { vcl::SetDialogHandler(m_anterior); }
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        QFile f(m_arquivo);
        if (f.open(QIODevice::Append)) f.write(r.text.toUtf8() + '\n');
        return {(r.buttons & vcl::mbYes) ? int(vcl::mrYes) : int(vcl::mrOk), {}};
    }

private:
    QString m_arquivo;
    vcl::DialogHandler* m_anterior;
};

// BEMAFI32 that kills its own process once the printer has taken the second item of coupon `cupom`.
class MorreNoCupom : public ecf::EmuladoBemafi32 {
public:
    MorreNoCupom(ecf::ImpressoraEmulada& ecf, int cupom) : ecf::EmuladoBemafi32(ecf), m_cupom(cupom) {}
    int Bematech_FI_AbreCupom(const QByteArray& cpf) override {
        const int r = EmuladoBemafi32::Bematech_FI_AbreCupom(cpf);
        if (r == 1) {
            ++m_abertos;
            m_itens = 0;
        }
        return r;
    }
    int Bematech_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                              const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                              const QByteArray& quantidade, int casasDecimais,
                              const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                              const QByteArray& desconto) override {
        const int r =
            EmuladoBemafi32::Bematech_FI_VendeItem(codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                                   casasDecimais, valorUnitario, tipoDesconto, desconto);
        if (r == 1 && ++m_itens == 2 && m_abertos == m_cupom) std::raise(SIGKILL);
        return r;
    }

private:
    int m_cupom;
    int m_abertos = 0;
    int m_itens = 0;
};

void registra(counter::TVenda_balcao& tela, const QString& codigo, const QString& quantidade) {
    tela.Edit_Produto->setText(codigo);
    tela.Edit_ProdutoExit();
    tela.EditVlrEnter();
    tela.EditVlrExit();
    tela.Edit1->setText(quantidade);
    tela.Edit1Exit();
    tela.Bbtn_registraClick();
}

} // namespace

// A workstation of the shop: args are its name, the coupons to sell, the coupon it dies in (0: none), the
// file of the boxes it was shown, and "retoma" when it starts again after being killed.
VALDORA_CHILD(estacao_de_venda) {
    const QString nome = args.value(0);
    const int cupons = args.value(1).toInt();
    const int morreNo = args.value(2).toInt();
    CaixasNoArquivo caixas(args.value(3));
    const bool retoma = args.value(4) == QLatin1String("retoma");
    win::Clock::setNow(kDia);
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    MorreNoCupom bemafi32(libs.impressora, morreNo);
    ecf::Bibliotecas b = libs.conjunto();
    b.bemafi32 = &bemafi32;
    ecf::DefineBibliotecasDoPrograma(b);
    core::declareSharedTables();
    core::PreparaDadosIniciais();
    core::NivelUsuario = 5;
    core::NomeUsuario = QStringLiteral("CAIXA");
    core::TT_Inicial principal;
    principal.FormCreate();
    bde::Table& maquina = *principal.Maquina;
    if (!maquina.Active()) maquina.Open();
    maquina.Edit();
    maquina.FieldByName(QStringLiteral("Maquina")).SetAsString(nome);
    maquina.Post();
    counter::RegistraVendaBalcao();
    counter::DeclaraComplementos();
    auto* tela = new counter::TVenda_balcao(nullptr);
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    // The coupon the printer still holds from before the kill, taken up as the screen opened: the cashier
    // cancels it.
    if (retoma) tela->Bbtn_cancelacupomClick();
    for (int c = 1; c <= cupons; ++c) {
        tela->Button2Click();
        registra(*tela, QStringLiteral("123"), QStringLiteral("2"));
        registra(*tela, QStringLiteral("777"), QStringLiteral("1"));
        if (c % 4 == 0) {
            tela->Bbtn_cancelacupomClick();
            continue;
        }
        tela->Edit_Produto->clear();
        tela->EditVlrEnter(); // the empty product field leads to the closing page
        tela->DBEdit_vlrPagoEnter();
        tela->DBEdit_vlrPago->setText(QStringLiteral("26,99"));
        tela->DBEdit_vlrPagoExit();
        tela->BBtn_fechar2->setEnabled(true);
        tela->BBtn_fechar2Click();
    }
    delete tela;
    ecf::DefineBibliotecasDoPrograma({});
    return 0;
}

namespace {

using bde::Engine;

class DuasEstacoesTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        win::Clock::setNow(kDia);
        // A new shop's data, with what the shop sets before selling.
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        edita("PARAMETR.DB", {{"RAZAO_SOCIAL", "MERCADO BOM PRECO"},
                              {"UF", "SC"},
                              {"IMPRESSORA", "Bematech 2100"},
                              {"IF_PORTA", 1},
                              {"ZERO", true},
                              {"CTACX_VB", "1.1.01"},
                              {"HISCX_VB", "VENDA"},
                              {"CAIX_CRED", "Entrada"},
                              {"CAIX_DEBI", "Saída"},
                              {"REGISTRO", false}});
        edita("AjusteSist.db", {{"DoisPreco", "1"}});
        insere("PLANOCTA.DB", {{"CODIGO", "1.1.01"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Crédito"}});
        for (const auto& [codigo, nome, preco, icms] : {std::tuple{"000123", "ARROZ 5KG", 12.5, 7.0},
                                                        std::tuple{"000777", "SABAO EM BARRA", 1.99, 18.0}}) {
            insere("ACADPROD.DB",
                   {{"CODIGO", codigo}, {"NOME", nome}, {"PRECO_VEND", preco}, {"UNIDADE", "UN"}});
            insere("APRDTRIB.DB", {{"COD_PROD", codigo},
                                   {"UF", "SC"},
                                   {"TRIBUTO", "Tributado"},
                                   {"PERC_ICM", icms},
                                   {"COD_STRIB", "000"}});
        }
    }
    void TearDown() override {
        win::Clock::resetOffset();
        EngineTest::TearDown();
    }

    static void abre(bde::Table& t, const char* tabela, const char* ordem = "") {
        t.SetDatabaseName(core::sharedTableDatabase(QLatin1String(tabela)));
        t.SetTableName(QLatin1String(tabela));
        t.SetIndexFieldNames(QLatin1String(ordem));
        t.Open();
    }
    static void edita(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        abre(t, tabela);
        t.Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    static void insere(const char* tabela, const QVariantMap& campos) {
        bde::Table t;
        abre(t, tabela);
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }

    // A workstation on another machine: a root of its own, whose settings name this root's shared data.
    std::unique_ptr<QProcess> estacao(const QString& pasta, const QStringList& args) {
        return std::unique_ptr<QProcess>(testsupport::startChildWorkstation(
            root.path() + QLatin1Char('/') + pasta, QStringLiteral("estacao_de_venda"), args));
    }
    QStringList caixasMostradas(const QString& arquivo) const {
        QFile f(root.path() + QLatin1Char('/') + arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// A closed sale as the tables hold it.
struct Venda {
    QString maquina, nota, observacao;
    int controle = 0;
    int lancamento = -1;
    double total = 0, pago = 0;
};

TEST_P(DuasEstacoesTest, VendemJuntasEUmaCaiNoMeioDeUmaVenda) {
    const QString caixasA = QStringLiteral("caixas-a.txt"), caixasB = QStringLiteral("caixas-b.txt");
    const auto arquivo = [&](const QString& nome) { return root.path() + QLatin1Char('/') + nome; };
    std::unique_ptr<QProcess> a =
        estacao(QStringLiteral("estacao-a"), {QStringLiteral("Máquina 01"), QString::number(kCupons),
                                              QStringLiteral("0"), arquivo(caixasA)});
    std::unique_ptr<QProcess> b =
        estacao(QStringLiteral("estacao-b"), {QStringLiteral("Máquina 02"), QString::number(kCupons),
                                              QString::number(kMorreNoCupom), arquivo(caixasB)});
    ASSERT_TRUE(b->waitForFinished(300000));
    EXPECT_EQ(b->exitStatus(), QProcess::CrashExit) << b->readAllStandardError().toStdString();
    // Started again while the other goes on selling: it cancels the coupon it was killed in and sells on.
    std::unique_ptr<QProcess> b2 = estacao(
        QStringLiteral("estacao-b"), {QStringLiteral("Máquina 02"), QString::number(kCupons - kMorreNoCupom),
                                      QStringLiteral("0"), arquivo(caixasB), QStringLiteral("retoma")});
    for (QProcess* p : {a.get(), b2.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_TRUE(caixasMostradas(caixasA).isEmpty()) << caixasMostradas(caixasA).join('|').toStdString();
    // The coupon it was killed in is taken up again as the screen opens, so cancelling it asks nothing; the
    // cashier only says that its last item, killed before it was noted as printed, was printed.
    EXPECT_EQ(
        caixasMostradas(caixasB),
        QStringList{"O programa parou ao registrar o item 2 (SABAO EM BARRA). Ele foi impresso no cupom?"});

    // Every sale, by workstation.
    bde::Table vendas, itens, caixa, saldos, parametros, mestre;
    abre(vendas, "VENDDEVO.DB", "CONTROLE");
    QMap<QString, QList<Venda>> porMaquina;
    QSet<int> controles;
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        Venda v;
        v.maquina = vendas.FieldByName("MAQUINA").AsString();
        v.nota = vendas.FieldByName("NRO_NOTA").AsString();
        v.observacao = vendas.FieldByName("OBSERV1").AsString();
        v.controle = vendas.FieldByName("CONTROLE").AsInteger();
        if (!vendas.FieldByName("CTRL_LCTCX").IsNull())
            v.lancamento = vendas.FieldByName("CTRL_LCTCX").AsInteger();
        v.total = vendas.FieldByName("TOT_NOTA").AsFloat();
        v.pago = vendas.FieldByName("VLR_PAGO").AsFloat() - vendas.FieldByName("TROCO").AsFloat();
        porMaquina[v.maquina] << v;
        controles.insert(v.controle);
    }
    // One control number per coupon opened, two apart, none twice and none skipped: the sequence's 1 gives
    // 2, 4, 6...
    const int abertos = 2 * kCupons;
    ASSERT_EQ(controles.size(), abertos);
    for (int i = 0; i < abertos; ++i)
        EXPECT_TRUE(controles.contains(2 + 2 * i)) << 2 + 2 * i;
    abre(mestre, "ACADMEST.DB");
    EXPECT_EQ(mestre.Lookup("MST_CADS", {"CTR"}, "MST_PROX").toInt(), 2 * abertos + 1);

    // Each printer numbered its own coupons, none twice; each sale is marked with its own workstation.
    ASSERT_EQ(porMaquina.keys(), (QStringList{"Máquina 01", "Máquina 02"}));
    QMap<int, double> lancamentos; // posting number -> the cash the sale took
    for (const QString& m : porMaquina.keys()) {
        SCOPED_TRACE(m.toStdString());
        QSet<QString> notas;
        int canceladas = 0;
        for (const Venda& v : porMaquina[m]) {
            notas.insert(v.nota);
            if (v.observacao == QLatin1String("Canc.")) {
                ++canceladas;
                EXPECT_EQ(v.lancamento, -1) << v.controle; // nothing in the cash book
                continue;
            }
            EXPECT_DOUBLE_EQ(v.total, 26.99) << v.controle;
            EXPECT_DOUBLE_EQ(v.pago, 26.99) << v.controle;
            EXPECT_GE(v.lancamento, 1) << v.controle;
            EXPECT_FALSE(lancamentos.contains(v.lancamento)) << v.lancamento;
            lancamentos[v.lancamento] = v.pago;
        }
        EXPECT_EQ(notas.size(), porMaquina[m].size());
        // Every fourth coupon, and on the killed workstation the coupon it died in.
        const int esperadas = m == QLatin1String("Máquina 02")
                                  ? kMorreNoCupom / 4 + 1 + (kCupons - kMorreNoCupom) / 4
                                  : kCupons / 4;
        EXPECT_EQ(canceladas, esperadas);
    }

    // The cash book: one movement per closed sale with the posting number the sale keeps, the posting
    // numbers 1, 2, 3... without a gap (a new shop's counters start at 1), the day's registers 000001,
    // 000002... without a gap, and the day's balance the sum of its movements.
    abre(caixa, "TBLCAIXA.DB", "DATAMOV;REG");
    QMap<int, double> movimentos;
    QStringList registros;
    double movimentado = 0;
    for (caixa.First(); !caixa.Eof(); caixa.Next()) {
        movimentos[caixa.FieldByName("CTRL_LCTS").AsInteger()] = caixa.FieldByName("VALOR").AsFloat();
        registros << caixa.FieldByName("REG").AsString();
        movimentado += caixa.FieldByName("VALOR").AsFloat();
    }
    EXPECT_EQ(movimentos, lancamentos);
    ASSERT_EQ(caixa.RecordCount(), lancamentos.size());
    for (int i = 0; i < caixa.RecordCount(); ++i) {
        EXPECT_TRUE(movimentos.contains(i + 1)) << i + 1;
        EXPECT_EQ(registros.value(i), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    abre(parametros, "PARAMETR.DB");
    EXPECT_EQ(parametros.FieldByName("CONTROLE").AsInteger(), caixa.RecordCount() + 1);
    abre(saldos, "SLDCAIXA.DB");
    ASSERT_EQ(saldos.RecordCount(), 1);
    EXPECT_NEAR(saldos.FieldByName("CREDITO").AsFloat(), movimentado, 1e-6);
    EXPECT_NEAR(saldos.FieldByName("SALDO").AsFloat(), movimentado, 1e-6);

    // The items: two per coupon, the cancelled coupons' marked.
    abre(itens, "VENDITEM.DB", "CONTROLE;SEQ_PRODUTO");
    QMap<int, int> porVenda;
    for (itens.First(); !itens.Eof(); itens.Next())
        ++porVenda[itens.FieldByName("CONTROLE").AsInteger()];
    EXPECT_EQ(porVenda.size(), abertos);
    for (auto it = porVenda.begin(); it != porVenda.end(); ++it)
        EXPECT_EQ(it.value(), 2) << it.key();
}

INSTANTIATE_TEST_SUITE_P(Servidor, DuasEstacoesTest, ::testing::Values(Engine::PostgreSQL),
                         bdetest::engineName);

} // namespace
