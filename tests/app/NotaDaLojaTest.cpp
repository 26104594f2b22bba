// The standard nota screen of the books' shop through the real program's windows: an item's own discount
// in its ICMS, the screen closed by its window while a nota is being included, and the cash account the
// recording of a nota paid at once asks for.
#include "LivrosDaLoja.h"
#include "support/DadosDaLoja.h"
#include "support/Loja.h"
#include "support/conferencia/ConfereLivros.h"

#include <QFile>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace livros {

namespace {

// The boxes that come, each read into `vistas` and answered with `botao` (the first one given time to come
// on a busy machine).
void respondeCom(Programa& p, QStringList& vistas, const QString& botao) {
    for (int vez = 0; vez < 5; ++vez) {
        if (!p.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); },
                      vez == 0 ? 8000 : 1500))
            return;
        const QJsonObject modal = p.estado().value(QStringLiteral("modal")).toObject();
        if (modal.value(QStringLiteral("classe")).toString() != QLatin1String("QMessageBox")) return;
        vistas << testsupport::TextoDaCaixa(modal);
        p.clica(botao);
    }
}

} // namespace

class NotaDaLojaTest : public LivrosDaLojaTest {};

// A nota of two sacks of rice with 5 % off that line (2,59 of 51,76) and two bottles of oil: the rice's ICMS
// (7 %) is taken on 49,17, its value less its discount, and the nota's ICMS base and value are the lines'
// sums (63,87 and 5,20), in the tables, on the printed nota and in the books.
TEST_F(NotaDaLojaTest, DescontoDoItemBaixaABaseDoIcms) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota com desconto no item"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    QString impresso;
    if (op->tela(QStringLiteral("TVenda_devol")) && iniciaNota(*op, {})) {
        itemDaNota(*op, QStringLiteral("123"), QStringLiteral("2"), {}, QStringLiteral("5"));
        itemDaNota(*op, QStringLiteral("654"), QStringLiteral("2"));
        foto(*op, QStringLiteral("icms-do-item-com-desconto"));
        op->teclas(QStringLiteral("{Enter}"));
        faturaEGrava(*op, false);
        const QString saida = raiz() + QStringLiteral("/saidas/LPT1.prn");
        QFile::remove(saida);
        op->clica(QStringLiteral("Manutenção"));
        op->foco(QStringLiteral("wwDBLCD_cliente"));
        op->clica(QStringLiteral("BBtn_ImpNF"));
        if (op->foco(QStringLiteral("RichEdit1"))) {
            foto(*op, QStringLiteral("icms-do-item-impresso"));
            op->clica(QStringLiteral("SpeedButton5"));
            op->semCaixas(500);
            op->clica(QStringLiteral("SpeedButton8"));
        }
        op->foco(QStringLiteral("BBtn_ImpNF"));
        sair(*op, QStringLiteral("TVenda_devol"));
        QFile f(saida);
        if (f.open(QIODevice::ReadOnly)) impresso = QString::fromLatin1(f.readAll());
    }
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT COD_PRODUTO, VL_DESC, BASE_ICMS, VL_ICMS FROM VENDITEM ORDER BY "
                                "COD_PRODUTO")),
        (QStringList{QStringLiteral("000123|2.59|49.17|3.44"), QStringLiteral("000654||14.7|1.76")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT BASE_ICMS, VL_ICM, TOT_NOTA FROM VENDDEVO")),
              QStringList{QStringLiteral("63.87|5.2|63.87")});
    for (const QString& valor : {QStringLiteral("63,87"), QStringLiteral("5,20")})
        EXPECT_TRUE(impresso.contains(valor)) << valor.toStdString() << "\n" << impresso.toStdString();
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The screen's window closed by its × while a nota is being included ("Sair" disabled). A header with its
// customer typed and no item goes with the window, nothing stored. A nota whose items were typed on
// "Produtos" (reached by its tab, the plate never left) keeps the screen with "É necessário Gravar ou
// Cancelar a operação.", also with a second item half typed; recorded, it closes with its items.
TEST_F(NotaDaLojaTest, FecharAJanelaDuranteAInclusao) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota fechada pela janela"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    const QStringList menu{QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")};
    const QString tela = QStringLiteral("TVenda_devol");
    auto inclui = [&] {
        op->clica(QStringLiteral("Incluir"));
        op->foco(QStringLiteral("MEdit_dtnota"));
        op->teclas(QStringLiteral("{Enter}{Enter}1{Enter}"));
        return op->foco(QStringLiteral("wwDBLCD_cliente"));
    };
    QStringList vistas;
    bool semItens = false;
    p->menu(menu);
    if (op->tela(tela) && inclui()) {
        op->teclas(QStringLiteral("1{Enter}"));
        op->foco(QStringLiteral("DBEdit_nomecli"));
        op->clica(QStringLiteral("×"));
        semItens = !aberta(*p, tela);
    }
    QList<bool> ficou;
    p->menu(menu);
    if (op->tela(tela) && inclui()) {
        op->teclas(QStringLiteral("1{Enter}{Enter}1{Enter}5102{Enter}"));
        op->foco(QStringLiteral("wwDBLCD_formapagto"));
        op->clica(QStringLiteral("3 Produtos"));
        if (op->foco(QStringLiteral("Edit_Produto")) &&
            itemDaNota(*op, QStringLiteral("654"), QStringLiteral("1"))) {
            for (const QString& meio : {QString(), QStringLiteral("123{Enter}2{Enter}")}) {
                op->teclas(meio);
                op->clica(QStringLiteral("×"));
                if (esperaCaixa(*p)) foto(*op, QStringLiteral("fechar-nota-com-itens"));
                respondeCaixas(*p, vistas);
                ficou << aberta(*p, tela);
            }
            op->clica(QStringLiteral("bbtn_grava"));
            op->foco(QStringLiteral("bbtn_incluir"));
        }
        op->clica(QStringLiteral("×"));
    }
    const bool fechou = !aberta(*p, tela);
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_TRUE(semItens);
    const QString pede = QStringLiteral("É necessário Gravar ou Cancelar a operação.");
    EXPECT_EQ(vistas, (QStringList{pede, pede}));
    EXPECT_EQ(ficou, (QList<bool>{true, true}));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT V.COD_CLIENTE, I.COD_PRODUTO, I.QUANTIDADE FROM VENDDEVO V JOIN "
                                "VENDITEM I ON I.CONTROLE = V.CONTROLE ORDER BY I.COD_PRODUTO")),
        (QStringList{QStringLiteral("000001|000123|2"), QStringLiteral("000001|000654|1")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM VENDDEVO")), QStringList{QStringLiteral("1")});
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// Installments made for two bottles of oil (14,70 in three, the first paid at once), then a sack of rice
// (25,88) added on "Produtos", the installments' grid never entered: "&Grava" and "&Imprime " refuse the
// nota with "Parcelas não conferem com total da nota...", the screen back on "Faturamento" in the grid,
// nothing recorded or numbered. The last installment typed up to 30,78, it records at 40,58.
TEST_F(NotaDaLojaTest, ParcelasDeOutroTotalNaoGravamNemEmitem) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("parcelas de outro total"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    // What the nota stores: its number and total, its receivables, the screen's page and the focus.
    const auto estado = [&] {
        return consulta(QStringLiteral("SELECT NRO_NOTA, TOT_NOTA FROM VENDDEVO")) +
               consulta(QStringLiteral("SELECT DOCUMENTO, VALOR, VL_SALDO FROM CTARECEB ORDER BY 1")) +
               QStringList{
                   QString::number(
                       p->widget(QStringLiteral("AbaInferior")).value(QStringLiteral("pagina")).toInt()),
                   QString::number(op->foco(QStringLiteral("wwDBGrid3"), 3000))};
    };
    QList<QStringList> recusada;
    QStringList antes, recusas;
    bool gravou = false;
    if (op->tela(QStringLiteral("TVenda_devol")) && iniciaNota(*op, {.forma = QStringLiteral("3")})) {
        itemDaNota(*op, QStringLiteral("654"), QStringLiteral("2"));
        op->clica(QStringLiteral("4 Faturamento"));
        op->foco(QStringLiteral("btn_geraparc"));
        op->clica(QStringLiteral("btn_geraparc"));
        op->semCaixas(500);
        antes = consulta(QStringLiteral("SELECT DOCUMENTO, VALOR, VL_SALDO FROM CTARECEB ORDER BY 1"));
        op->clica(QStringLiteral("3 Produtos"));
        if (op->foco(QStringLiteral("Edit_Produto"))) {
            itemDaNota(*op, QStringLiteral("123"), QStringLiteral("1"));
            op->teclas(QStringLiteral("{Enter}"));
        }
        op->foco(QStringLiteral("bbtn_grava"));
        recusada = GravaEImprime(*op, recusas, estado, QStringLiteral("parcelas-de-outro-total"));
        gravou = ParcelaDigitadaEGravada(*op, 2, QStringLiteral("30,78"));
        sair(*op, QStringLiteral("TVenda_devol"));
    }
    termina(p, *op);

    QStringList tudo = problemas();
    // Refused: the nota as stored before the rice, its installments of the oil alone, on "Faturamento" in
    // the grid.
    EXPECT_EQ(antes.size(), 3);
    ConfereRecusas(recusas, recusada,
                   QStringList{QStringLiteral("|14.7")} + antes + QStringList{QStringLiteral("3"), QStringLiteral("1")});
    EXPECT_TRUE(gravou);
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*), ROUND(SUM(r.VALOR), 2), v.TOT_NOTA FROM CTARECEB r "
                                      "JOIN VENDDEVO v ON v.CONTROLE = r.CONTROLE GROUP BY v.TOT_NOTA")),
              QStringList{QStringLiteral("3|40.58|40.58")});
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// A recorded nota of two bottles of oil (14,70 in three installments) opened again and given a sack of rice
// (25,88), then its window's × clicked: the nota is refused as "&Sair" refuses it, "Parcelas não conferem com
// total da nota...", the screen kept on "Faturamento" in the grid and the nota stored as it was. The last
// installment typed up to 30,78 and the × clicked from the grid: it closes with the nota recorded at 40,58.
TEST_F(NotaDaLojaTest, FecharAJanelaComNotaAlteradaConfereAsParcelas) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota alterada fechada pela janela"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    const QString tela = QStringLiteral("TVenda_devol");
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    FechoPelaJanela fecho;
    if (op->tela(tela) && iniciaNota(*op, {.forma = QStringLiteral("3")})) {
        itemDaNota(*op, QStringLiteral("654"), QStringLiteral("2"));
        op->teclas(QStringLiteral("{Enter}"));
        faturaEGrava(*op, true);
        op->clica(QStringLiteral("Manutenção"));
        op->foco(QStringLiteral("wwDBLCD_cliente"));
        op->clica(QStringLiteral("3 Produtos"));
        if (op->foco(QStringLiteral("Edit_Produto"))) {
            itemDaNota(*op, QStringLiteral("123"), QStringLiteral("1"));
            op->teclas(QStringLiteral("{Enter}"));
        }
        fecho = FechaPelaJanela(
            *op, tela,
            [this] {
                return consulta(QStringLiteral("SELECT TOT_NOTA FROM VENDDEVO")) +
                       consulta(QStringLiteral("SELECT VALOR FROM CTARECEB ORDER BY DOCUMENTO"));
            },
            QStringLiteral("30,78"), QStringLiteral("nota-alterada-ao-fechar"));
    }
    termina(p, *op);

    QStringList tudo = problemas();
    ConfereFechoRecusado(fecho, QStringList{QStringLiteral("14.7"), QStringLiteral("4.9"),
                                            QStringLiteral("4.9"), QStringLiteral("4.9")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*), ROUND(SUM(r.VALOR), 2), ROUND(SUM(r.VL_SALDO), 2), "
                                      "v.TOT_NOTA FROM CTARECEB r JOIN VENDDEVO v ON v.CONTROLE = r.CONTROLE "
                                      "GROUP BY v.TOT_NOTA")),
              QStringList{QStringLiteral("3|40.58|35.68|40.58")});
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

namespace {

// The other workstation's step numbering the shop's last nota "000007" (header and item, the counter left
// on it): begun with the data's write lock on its own thread, `pronto` once it holds it, committed a moment
// later.
std::thread NumeraEmOutraEstacao(const QString& raiz, std::promise<void>& pronto) {
    return std::thread([raiz, &pronto] {
        const QString conexao = QUuid::createUuid().toString();
        {
            QSqlDatabase db = testsupport::AbreDadosDaLoja(raiz, conexao, false);
            QSqlQuery q(db);
            q.exec(db.driverName() == QLatin1String("QSQLITE") ? QStringLiteral("BEGIN IMMEDIATE")
                                                               : QStringLiteral("BEGIN"));
            for (const char* sql : {"UPDATE VENDDEVO SET NRO_NOTA = '000007' WHERE CONTROLE = (SELECT "
                                    "MAX(CONTROLE) FROM VENDDEVO)",
                                    "UPDATE VENDITEM SET NRO_NOTA = '000007' WHERE CONTROLE = (SELECT "
                                    "MAX(CONTROLE) FROM VENDDEVO)",
                                    "UPDATE PARAMETR SET PROX_S1 = 7"})
                q.exec(testsupport::SqlDaLoja(db, QLatin1String(sql)));
            pronto.set_value();
            std::this_thread::sleep_for(std::chrono::seconds(2));
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(conexao);
    });
}

} // namespace

// Two workstations printing one unnumbered nota at once: this one reaches it from the first nota with the
// navigator and clicks "&Imprime " while the other's numbering step holds the lock. It prints with the
// number the other gave, which the screen then shows; no second number is taken and the counter stays
// where the other left it.
TEST_F(NotaDaLojaTest, NotaNumeradaPorOutraEstacaoNaoGanhaOutroNumero) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota numerada por outra estação"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    QString impresso, mostrado;
    if (op->tela(QStringLiteral("TVenda_devol"))) {
        for (const char* produto : {"654", "123"})
            if (iniciaNota(*op, {})) {
                itemDaNota(*op, QLatin1String(produto), QStringLiteral("2"));
                op->teclas(QStringLiteral("{Enter}"));
                faturaEGrava(*op, false);
            }
        const QString saida = raiz() + QStringLiteral("/saidas/LPT1.prn");
        QFile::remove(saida);
        p->clicaCelula(QStringLiteral("wwDBGrid1"), 0, 0);
        op->clica(QStringLiteral("Manutenção"));
        op->foco(QStringLiteral("wwDBLCD_cliente"));
        op->clica(QStringLiteral("nbNext"));
        std::promise<void> pronto;
        std::thread outra = NumeraEmOutraEstacao(raiz(), pronto);
        pronto.get_future().wait();
        op->clica(QStringLiteral("BBtn_ImpNF"));
        outra.join();
        if (op->foco(QStringLiteral("RichEdit1"))) {
            op->clica(QStringLiteral("SpeedButton5"));
            op->semCaixas(500);
            op->clica(QStringLiteral("SpeedButton8"));
        }
        op->foco(QStringLiteral("BBtn_ImpNF"));
        mostrado = p->texto(QStringLiteral("DBEdit10"));
        sair(*op, QStringLiteral("TVenda_devol"));
        QFile f(saida);
        if (f.open(QIODevice::ReadOnly)) impresso = QString::fromLatin1(f.readAll());
    }
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA FROM VENDDEVO ORDER BY CONTROLE")),
              (QStringList{QString(), QStringLiteral("000007")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA FROM VENDITEM ORDER BY CONTROLE")),
              (QStringList{QString(), QStringLiteral("000007")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT PROX_S1 FROM PARAMETR")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(mostrado, QStringLiteral("000007"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("000007"))) << impresso.toStdString();
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The sales' cash account left out of the parameters while the counter's is there: recording a nota paid
// at once into a typed cash account is refused by a message naming the one setting it needs, and nothing
// reaches the cash book.
TEST_F(NotaDaLojaTest, ContaDoCaixaDasVendasNomeadaNaRecusa) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("conta das vendas apagada"));
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(*op);
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op->foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op->clica(QStringLiteral("Parâmetros do Sistema"));
        op->preenche(QStringLiteral("CTACX_VENDAS"), QStringLiteral("{Home}{Shift+End}{Del}"));
        op->clica(QStringLiteral("Sair"));
        op->semCaixas();
    }
    const QStringList contas = consulta(QStringLiteral("SELECT CTACX_VENDAS, CTACX_VB FROM PARAMETR"));
    QStringList vistas;
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    if (op->tela(QStringLiteral("TVenda_devol"))) {
        op->clica(QStringLiteral("Incluir"));
        op->foco(QStringLiteral("MEdit_dtnota"));
        op->teclas(QStringLiteral("{Enter}{Enter}1{Enter}"));
        if (op->foco(QStringLiteral("wwDBLCD_cliente"))) {
            op->teclas(QStringLiteral("1{Enter}{Enter}1{Enter}5102{Enter}{Enter}"));
            if (op->foco(QStringLiteral("wwDBLCD_CtaCx"))) op->teclas(QStringLiteral("1.01.001{Enter}"));
            if (op->foco(QStringLiteral("DBEdit_dtsaida")))
                op->teclas(
                    QStringLiteral("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}"));
            if (op->foco(QStringLiteral("wwDBLCD_transp"))) op->teclas(QStringLiteral("{Enter}{Enter}"));
            if (op->foco(QStringLiteral("Edit_Produto"))) {
                itemDaNota(*op, QStringLiteral("654"), QStringLiteral("1"));
                op->teclas(QStringLiteral("{Enter}"));
            }
            op->clica(QStringLiteral("bbtn_grava"));
            if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 5000))
                foto(*op, QStringLiteral("conta-caixa-das-vendas"));
            respondeCom(*p, vistas, QStringLiteral("OK"));
        }
    }
    p->mata();

    // The sales' account empty, the counter's set.
    EXPECT_EQ(contas.value(0).section(QLatin1Char('|'), 0, 0), QString());
    EXPECT_NE(contas.value(0).section(QLatin1Char('|'), 1), QString());
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Conta do caixa não informada. Escolha-a em Utilitários, "
                                                 "Parâmetros do Sistema: \"Conta Caixa\" de \"Vendas\".")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TBLCAIXA")), QStringList{QStringLiteral("0")});
}

} // namespace livros
