// The program left while a document is being typed, through the real program's windows: each open screen
// closes as its own window closes it, so what it keeps then is not dropped.
#include "LivrosDaLoja.h"
#include "support/Loja.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace livros {

class SaidaComDocumentoTest : public LivrosDaLojaTest {};

// A new order typed as a clerk does (customer, seller, payment type, a line, then 10 % off) and not
// recorded: the program's "Sair" asks "Confirma Saída do Sistema ?"; "Não" keeps the screen with the order,
// "Sim" ends the program with the order kept as typed, as the screen's own window keeps it.
TEST_F(SaidaComDocumentoTest, PedidoEmDigitacaoMantidoAoSairDoPrograma) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("tipo de pagamento"));
    testsupport::CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
    op->etapa = QStringLiteral("pedido em digitação");
    const QString tela = QStringLiteral("TPedd_OS");
    bool ficouComNao = false;
    if (novoPedido(*op)) {
        op->clica(QStringLiteral("Edit_Produto"));
        op->teclas(QStringLiteral("123{Enter}{Enter}2{Enter}"));
        // A new shop has no stock: the line is kept.
        op->caixa(QStringLiteral("Quantidade Não Disponível na Loja!"), QStringLiteral("Não"));
        if (op->foco(QStringLiteral("Edit_Quantidade"))) op->teclas(QStringLiteral("{Enter}"));
        if (op->foco(QStringLiteral("Edit_Valor"))) op->teclas(QStringLiteral("{Enter}0{Enter}"));
        op->foco(QStringLiteral("Edit_Produto"));
        op->preenche(QStringLiteral("DBEdit_descperc"), QStringLiteral("10{Tab}"));
        op->foco(QStringLiteral("cliente"));
        p->menu({QStringLiteral("Sair")});
        if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 8000))
            foto(*op, QStringLiteral("pedido-em-digitacao-ao-sair"));
        ficouComNao = op->caixa(QStringLiteral("Confirma Saída do Sistema ?"), QStringLiteral("Não")) &&
                      aberta(*p, tela);
    }
    termina(p, *op);

    EXPECT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_TRUE(ficouComNao);
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CODIGO, CLIENTE, VENDEDOR, TIPO_PAGAMENTO, PER_DESC FROM ACADPEDD")),
        QStringList{QStringLiteral("P00001|000001|000001|DINHEIRO|10")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT PEDIDO, COD_PRODUTO, QUANTIDADE FROM PEDDITEM")),
              QStringList{QStringLiteral("P00001|000123|2")});
}

} // namespace livros
