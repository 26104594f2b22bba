#pragma once
// The Quenor edition's sale screen on a new shop's data set to the edition "Quenor", with the edition's
// fiscal codes, orders and their complement rows with the quantities their load carried.
#include "KordFixture.h"

namespace quenortest {

class QuenorFixture : public kordtest::KordFixture {
protected:
    void SetUp() override {
        KordFixture::SetUp();
        ajuste("Versoes", "Quenor");
        dadosDePedidos();
        parametros({{"ESTQ_NEGAT", "Não"}, {"OBSER_PADRAO", "MERCADORIA CONFERIDA NA ENTREGA"}});
        for (const char* c : {"5.11.0", "5.11.1", "6.12.0", "6.12.1", "6.11.0", "6.11.1"})
            cfop(QLatin1String(c), QStringLiteral("VENDA ") + QLatin1String(c));
        linha(f->wwtbl_produto, {{"CODIGO", "000200"},
                                 {"NOME", "PREGO 18X27"},
                                 {"PRECO_VEND", 1.0},
                                 {"SALDO_INI", 4.0},
                                 {"SALDO_ATU", 4.0},
                                 {"UNIDADE", "KG"}});
    }
    void TearDown() override {
        fecha(tela);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::UnregisterForm(QStringLiteral("TVenda_devolQuenor"));
        KordFixture::TearDown();
    }
    void abreQuenor() {
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TVenda_devolQuenor"), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // A complement row of an order line as the order screen keeps it, with what the load carried.
    static void complemento(const QString& pedido, const QString& produto, const QString& complemento,
                            const QString& qtde, double carregado, double carga = 12, double valor = 0) {
        poe(QStringLiteral("ProdPedi.db"), {{"Pedido", pedido},
                                            {"CodigoProd", produto},
                                            {"Complemento", complemento},
                                            {"Qtde", qtde},
                                            {"Valor", valor},
                                            {"Carga", carga},
                                            {"Carregado", carregado},
                                            {"Emitido", "N"}});
    }
    // An order line with its total as the order screen writes it (quantity x price).
    void linhaPedido(const QString& pedido, int seq, const QString& produto, double q, double preco,
                     const QString& descricao) {
        itemPedido(pedido, seq, produto, q, preco, descricao);
        altera(QStringLiteral("PEDDITEM.DB"), QStringLiteral("DESCRICAO"), descricao,
               {{"VL_TOTAL", q * preco}, {"CARGA", 12}});
    }
    // The complement rows of an order: "product complement Qtde Carregado Emitido", by product.
    static QStringList complementos(const QString& pedido) {
        QStringList r;
        for (const QString& l :
             linhas(QStringLiteral("ProdPedi.db"),
                    {"Pedido", "CodigoProd", "Complemento", "Qtde", "Carregado", "Emitido", "Carga"},
                    QStringLiteral("Pedido;CodigoProd"), QLatin1Char('|')))
            if (l.startsWith(pedido + QLatin1Char('|'))) r << l.mid(pedido.size() + 1);
        return r;
    }
    // The code of the pending order made from `pedido`'s import (the only "Pendente" one besides those).
    static QString pendente(const QStringList& conhecidos = {}) {
        for (const QString& l : linhas(QStringLiteral("ACADPEDD.DB"), {"CODIGO", "TIPO"}))
            if (l.endsWith(QLatin1String(" Pendente")) && !conhecidos.contains(l.left(6))) return l.left(6);
        return {};
    }
};

} // namespace quenortest
