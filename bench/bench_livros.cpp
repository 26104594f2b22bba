// The cash book over 1,000,000 movements spread over ten years of day balances: saving a movement dated
// early in the book ("&Grava": the movement posted, its day changed and the balance of every later day
// carried, in one transaction), and the same through the bank book with its account balance and its cash
// mirror.
// Run by hand: build/bench/bench_livros
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "finance/Auto0032.h"
#include "finance/Auto0042.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMovimentos = 1000000;
const QDate kInicio(2014, 1, 1);
constexpr int kDias = 3652; // ten years

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<core::TT_Inicial> principal;
    vcl::DialogScript caixas;
    Base() {
        qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
        core::declareSharedTables();
        core::PreparaDadosIniciais();
        bde::Database& db = bde::Session::instance().dataDatabase();
        for (const bde::TableDef& d : core::sharedTableDefs())
            db.ensureTable(d);
        bde::Transaction t(db);
        db.exec(QStringLiteral("UPDATE \"PARAMETR\" SET CAIX_DEBI = 'Saída', CAIX_CRED = 'Entrada', "
                               "OPER_DEBI = 'Saída', OPER_CRED = 'Entrada', CX_MVTOBANC = 1, CONTROLE = 1, "
                               "CONTROL1 = 1"))
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"PLANOCTA\" (CODIGO, NOME, DEB_CRE) VALUES "
                               "('1.01.001', 'RECEITAS', 'Crédito'), ('2.01.001', 'DESPESAS', 'Débito')"))
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"ACADCTAC\" (BANCO, AGENCIA, CTA_CORR, NOME_COR) VALUES "
                               "('001', '1234', '55555', 'LOJA')"))
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"ACADOPBC\" (CODIGO, DESCRICAO, DEBI_CRED) VALUES "
                               "('000001', 'DEPOSITO', 'Crédito')"))
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"ACADHIST\" (CODIGO, DESCRICAO) VALUES ('000001', 'DEPOSITO')"))
            .finish();
        // Every day of ten years with its movements, entries of 10,00 and every fourth an exit of 5,00.
        const int porDia = kMovimentos / kDias + 1;
        double saldo = 0;
        int n = 0;
        for (int d = 0; d < kDias && n < kMovimentos; ++d) {
            const QString dia = kInicio.addDays(d).toString(Qt::ISODate);
            double entrada = 0, saida = 0;
            for (int i = 0; i < porDia && n < kMovimentos; ++i, ++n) {
                const bool sai = i % 4 == 3;
                (sai ? saida : entrada) += sai ? 5 : 10;
                db.exec(QStringLiteral(
                            "INSERT INTO \"TBLCAIXA\" (DATAMOV, REG, DOCUMENTO, DATA, DEB_CRE, VALOR, "
                            "CONTA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {dia, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QString::number(n),
                         dia, sai ? QStringLiteral("Débito") : QStringLiteral("Crédito"), sai ? 5.0 : 10.0,
                         sai ? QStringLiteral("2.01.001") : QStringLiteral("1.01.001")})
                    .finish();
            }
            saldo += entrada - saida;
            db.exec(QStringLiteral(
                        "INSERT INTO \"SLDCAIXA\" (DT_CAIXA, CREDITO, DEBITO, SALDO) VALUES (?, ?, ?, ?)"),
                    {dia, entrada, saida, saldo})
                .finish();
            db.exec(QStringLiteral(
                        "INSERT INTO \"SALDOCTA\" (BANCO, AGENCIA, CTA_CORR, DT_SALDO, CREDITO, DEBITO, "
                        "SALDO) VALUES ('001', '1234', '55555', ?, 100, 0, ?)"),
                    {dia, 100.0 * (d + 1)})
                .finish();
        }
        t.commit();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::NomeUsuario = QStringLiteral("ANA");
        core::NivelUsuario = 5;
        principal = std::make_unique<core::TT_Inicial>();
        principal->FormCreate();
        principal->resize(1280, 800);
        principal->show();
        QApplication::processEvents();
    }
};

Base& base() {
    static Base b;
    return b;
}

template <class T> std::unique_ptr<T> tela() {
    auto t = std::make_unique<T>(nullptr);
    t->FormCreate();
    t->FormShow();
    t->FormActivate();
    return t;
}

// A new movement of the book's second day, as the clerk leaves it typed on the maintenance page.
void novo(finance::TLivro& t, int n, const std::function<void(bde::Table&)>& campos) {
    bde::Table& m = *t.wwTbl_movimento;
    m.Append();
    m.FieldByName(QStringLiteral("DATAMOV")).SetAsDate(QDate(2030, 1, 1));
    m.FieldByName(QStringLiteral("REG")).SetAsString(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
    m.FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(QStringLiteral("BENCH"));
    m.FieldByName(QStringLiteral("DATA")).SetAsDate(kInicio.addDays(1));
    m.FieldByName(QStringLiteral("VALOR")).SetAsFloat(25);
    campos(m);
    t.Estado = QStringLiteral("INCLUSAO");
}

// The movement just saved, deleted again through "&Exclui", so every run saves into the same book.
void exclui(finance::TLivro& t, int n) {
    base().caixas.answer(vcl::mrYes);
    t.wwTbl_movimento->Locate(QStringLiteral("DATAMOV;REG"),
                              {QDate(2030, 1, 1), QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))});
    t.Bbtn_excluiClick();
}

// "&Grava" of a new movement of the book's second day on the screen T, timed alone.
template <class T> void grava(benchmark::State& s, const std::function<void(bde::Table&)>& campos) {
    base();
    auto t = tela<T>();
    int n = 0;
    for (auto _ : s) {
        s.PauseTiming();
        novo(*t, ++n, campos);
        s.ResumeTiming();
        t->Bbtn_gravaClick();
        s.PauseTiming();
        exclui(*t, n);
        s.ResumeTiming();
    }
    vcl::TCloseAction a = vcl::caFree;
    t->FormClose(a);
}

// A cash movement: 3,651 later day balances carried.
void BM_GravaCaixa(benchmark::State& s) {
    grava<finance::TCad_MovCaixa>(s, [](bde::Table& m) {
        m.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("1.01.001"));
        m.FieldByName(QStringLiteral("DEB_CRE")).SetAsString(QStringLiteral("Crédito"));
    });
}

// A bank movement: its number, the account's later days and its cash mirror with the cash book's later
// days.
void BM_GravaBanco(benchmark::State& s) {
    grava<finance::TCad_MovBanc>(s, [](bde::Table& m) {
        m.FieldByName(QStringLiteral("BANCO")).SetAsString(QStringLiteral("001"));
        m.FieldByName(QStringLiteral("AGENCIA")).SetAsString(QStringLiteral("1234"));
        m.FieldByName(QStringLiteral("CTA_CORR")).SetAsString(QStringLiteral("55555"));
        m.FieldByName(QStringLiteral("OPERACAO")).SetAsString(QStringLiteral("000001"));
        m.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("2.01.001"));
        m.FieldByName(QStringLiteral("HISTORIC")).SetAsString(QStringLiteral("000001"));
    });
}

} // namespace

BENCHMARK(BM_GravaCaixa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaBanco)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    base().principal.reset();
    benchmark::Shutdown();
    return 0;
}
