// The standard nota screen of the books' shop through the real program's windows: an item's own discount
// in its ICMS.
#include "LivrosDaLoja.h"
#include "support/Loja.h"
#include "support/conferencia/ConfereLivros.h"

#include <QFile>

#include <gtest/gtest.h>

namespace livros {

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

} // namespace livros
