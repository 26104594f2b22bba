// "Produtos Não Vendidos" over one month of sale items at 1,000,000 products (300,000 items of the month
// and 100,000 of the month before), through its screen's "&Gerar" with a text printer that only counts
// the lines.
// Run by hand: build/bench/bench_estatisticas
#include "ApoioBench.h"
#include "ImpressoraContadora.h"
#include "platform/bde/Database.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/RelProdEstoque.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kProdutos = 1000000;
constexpr int kItensDoMes = 300000;
constexpr int kItensAntes = 100000;

QString codigo(int n) {
    return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
}

void preenche(bde::Database& db) {
    // Stock from -1 to 3 in steps of a tenth, so about three in four products are in stock.
    for (int p = 1; p <= kProdutos; ++p)
        db.exec(QStringLiteral("INSERT INTO \"ACADPROD\" (CODIGO, NOME, GRUPO, PRECO_VEND, SALDO_ATU) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {codigo(p), QStringLiteral("PRODUTO %1").arg(kProdutos - p, 7, 10, QLatin1Char('0')),
                 QStringLiteral("%1").arg(p % 20 + 1, 6, 10, QLatin1Char('0')), 10.0, (p % 41 - 10) / 10.0})
            .finish();
    auto itens = [&](int quantos, const QDate& inicio, int passo) {
        for (int i = 0; i < quantos; ++i)
            db.exec(QStringLiteral("INSERT INTO \"VENDITEM\" (CONTROLE, DT_NOTA, COD_PRODUTO, QUANTIDADE, "
                                   "VL_TOTAL) VALUES (?, ?, ?, 1, 10)"),
                    {i / 5 + 1, inicio.addDays(i % 28).toString(Qt::ISODate),
                     codigo(i * passo % kProdutos + 1)})
                .finish();
    };
    itens(kItensDoMes, QDate(2026, 3, 1), 3);
    itens(kItensAntes, QDate(2026, 2, 1), 7);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench::PreparaDados(dir, preenche);
    bench::Contagem contagem;
    bench::ContaLinhas(contagem);
    reports::TProdEstoque tela(nullptr);
    tela.FormCreate();
    tela.DataI->SetText(QStringLiteral("01/03/2026"));
    tela.DataF->SetText(QStringLiteral("31/03/2026"));
    QElapsedTimer relogio;
    relogio.start();
    tela.BBtn_gerarClick();
    std::printf("produtos não vendidos: %.1f s, %lld linhas\n", double(relogio.elapsed()) / 1000.0,
                static_cast<long long>(contagem.linhas));
    return 0;
}
