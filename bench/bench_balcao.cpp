// From a scanned code to the item registered on the emulated printer, with 1,000,000 products: the
// time a cashier waits per item. Run by hand: build/bench/bench_balcao [items]
// [items per coupon, default 100]. Prints p50 and p99 in milliseconds of wall time, and of the thread's own
// CPU time (what is left when waits for the disk and for other processes are taken out).
#include "ApoioBench.h"
#include "core/Auto0000.h"
#include "counter/BemaVend.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

using bench::cpuMs;
using bench::umaLinha;

constexpr int kProdutos = 1000000;

QString codigoDe(int i) {
    return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
}

void preenche(core::TT_Inicial& f) {
    bde::Database& db = *f.wwtbl_produto->database();
    const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
    const QString trib = db.physicalName(QStringLiteral("APRDTRIB"));
    bde::Transaction t(db);
    for (int i = 0; i < kProdutos; ++i) {
        db.exec(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, UNIDADE, PRECO_VEND, PRECO_CUST) "
                               "VALUES (?, ?, 'UN', ?, 0)")
                    .arg(prod),
                {codigoDe(i), QStringLiteral("PRODUTO %1").arg(i), 1.0 + (i % 5000) / 100.0})
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"%1\" (COD_PROD, UF, PERC_ICM, TRIBUTO, COD_STRIB) "
                               "VALUES (?, 'SC', ?, 'Tributado', '000')")
                    .arg(trib),
                {codigoDe(i), i % 2 ? 18.0 : 7.0})
            .finish();
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int itens = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;

    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    core::TT_Inicial f;
    f.FormCreate();
    umaLinha(f.wwtbl_parametros, {{"RAZAO_SOCIAL", "MERCADO"},
                                  {"UF", "SC"},
                                  {"IMPRESSORA", "Bematech 2100"},
                                  {"IF_PORTA", 1},
                                  {"ZERO", false},
                                  {"REGISTRO", true}});
    umaLinha(f.T_AjusteSist, {{"DoisPreco", "1"}});
    umaLinha(f.Maquina, {{"Maquina", "Máquina 01"}});
    f.wwtbl_mestre->Append();
    f.wwtbl_mestre->FieldByName("MST_CADS").SetAsString("CTR");
    f.wwtbl_mestre->FieldByName("MST_PROX").SetAsInteger(1);
    f.wwtbl_mestre->Post();
    std::fprintf(stderr, "filling %d products...\n", kProdutos);
    preenche(f);

    std::fprintf(stderr, "measuring...\n");
    auto* tela = new counter::TVenda_balcao(nullptr);
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    std::mt19937 sorteio(42);
    std::uniform_int_distribution<int> produto(0, kProdutos - 1);
    std::vector<double> ms, cpu;
    ms.reserve(itens);
    cpu.reserve(itens);
    const int kPorCupom = argc > 2 ? std::max(1, atoi(argv[2])) : 100;
    QElapsedTimer relogio;
    for (int n = 0; n < itens; ++n) {
        if (n % kPorCupom == 0) {
            if (n > 0) {
                // The closing is not part of what is measured.
                f.PrgFisc1->IniciaFechamentoCupom(QLatin1Char('d'), 0);
                f.PrgFisc1->EfetuaFormaPagamento(QStringLiteral("Dinheiro"),
                                                 rtl::Currency::fromUnits(1000000));
                f.PrgFisc1->TerminaFechamentoCupom(QStringLiteral("Obrigado"));
                tela->comp_aposfechar2();
                tela->ContaItens = 0;
            }
            tela->Button2Click();
        }
        relogio.start();
        const double cpu0 = cpuMs();
        tela->Edit_Produto->setText(codigoDe(produto(sorteio)));
        tela->Edit_ProdutoExit();
        tela->EditVlrEnter();
        tela->EditVlrExit();
        tela->Edit1Enter();
        tela->Edit1Exit(); // registers at once: "Registro Automático"
        ms.push_back(relogio.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpu0);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    auto p = [](const std::vector<double>& v, double q) {
        return v[std::min<size_t>(v.size() - 1, size_t(q * v.size()))];
    };
    std::printf(
        "items %d  products %d  p50 %.2f ms  p99 %.2f ms  max %.2f ms  cpu p50 %.2f ms  cpu p99 %.2f ms  "
        "printer items %d\n",
        itens, kProdutos, p(ms, 0.50), p(ms, 0.99), ms.back(), p(cpu, 0.50), p(cpu, 0.99),
        int(libs.impressora.itens().size()));
    delete tela;
    return 0;
}
