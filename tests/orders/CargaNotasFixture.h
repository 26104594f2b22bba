#pragma once
// A new shop's load notas as the clerk makes them: the orders of a load written as the orders-per-load
// screen leaves them, the load nota screen opened from its menu command, "&Importar" run with the dialog's
// settings of the day, and a nota of the list chosen with the keys.
#include "PedidoFixture.h"

#include "orders/ConfiguraNota.h"
#include "orders/VendaCargas.h"
#include "platform/vcl/DBGrid.h"
#include "platform/win/Clock.h"
#include "support/Modal.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace cargasnotastest {

struct ItemDoPedido {
    const char* produto;
    double quantidade, preco;
};

class CargaNotasFixture : public pedidostest::PedidoFixture {
protected:
    orders::Tfvendascargas* vc = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        if (HasFatalFailure()) return;
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        parametro("UF", "RS");
        vendedor("000001", "ANA");
    }

    // One order of customer 000012 in the load, its items numbered from 1; `mais` adds header fields.
    static void pedido(const char* codigo, int carga, const std::vector<ItemDoPedido>& itens,
                       const QVariantMap& mais = {}) {
        QVariantMap cabecalho{{"CODIGO", codigo},     {"CARGA", carga},  {"CLIENTE", "000012"},
                              {"VENDEDOR", "000001"}, {"GERADO", "Não"}, {"EMITIDO", "N"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            cabecalho[it.key()] = it.value();
        gravaLinha("ACADPEDD.DB", cabecalho);
        int seq = 0;
        for (const ItemDoPedido& i : itens)
            gravaLinha("PEDDITEM.DB", {{"PEDIDO", codigo},
                                       {"CARGA", carga},
                                       {"SEQ", ++seq},
                                       {"COD_PRODUTO", i.produto},
                                       {"DESCRICAO", "ITEM"},
                                       {"QUANTIDADE", i.quantidade},
                                       {"VL_UNITARIO", i.preco},
                                       {"TBL_PRECO", "01"}});
    }

    // The screen opened from the main form, the load typed and "&Importar Carga" clicked in the dialog as
    // it comes (the dates of the day); `notas` notas of the load must result.
    void importa(int carga, int notas) {
        f->Comando(QStringLiteral("EmitirNotaFiscal1Click"));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        vc = w ? qobject_cast<orders::Tfvendascargas*>(w->widget()) : nullptr;
        ASSERT_NE(vc, nullptr);
        QApplication::setActiveWindow(f.get());
        testsupport::quandoAbrirModal<orders::TConfNota>(
            [](orders::TConfNota& d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); });
        dialogs.answer("Carga Importada", vcl::mrOk);
        digita(vc->Carga, QString::number(carga) + "{Enter}");
        QApplication::setActiveWindow(f.get());
        ASSERT_EQ(linhas("VENDDEVO.DB", "CARGA", carga, {"CONTROLE"}).size(), notas);
    }

    // The nota of that order chosen in the access list with the keys from its top; with `abre`, opened for
    // maintenance with a double-click.
    void naNota(const char* pedido, bool abre = false) {
        vcl::TwwDBGrid* g = vc->wwDBGrid1;
        if (vc->AbaSuperior->ActivePageIndex() != 0) {
            QTabBar* barra = vc->AbaSuperior->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
        }
        digita(g, "{Up}{Up}{Up}{Up}{Up}");
        for (int i = 0; i < 5 && vc->wwtbl_venddevol->FieldByName("PEDD_IMP").AsString() != pedido; ++i)
            testsupport::typeKeys(g, "{Down}");
        ASSERT_EQ(vc->wwtbl_venddevol->FieldByName("PEDD_IMP").AsString(), pedido);
        if (!abre) return;
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
        ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    }
};

} // namespace cargasnotastest
