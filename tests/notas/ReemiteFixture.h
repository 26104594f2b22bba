#pragma once
// The nota reissue screen on a new shop's data: the sale screen's shop with a foreign-trade fiscal code, a
// bank, the ISS rate and a product with its nota price and reference; driven by keys as an operator does.
#include "VendaDevolFixture.h"

#include "notas/ReNota.h"
#include "platform/vcl/DBGrid.h"

namespace notastest {

class ReemiteFixture : public VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        parametros({{"PROX_S1", 120}, {"ALIQ_ISS", 5.0}});
        cfop("3102", "VENDA PARA O EXTERIOR");
        linha(f->wwtbl_bancos, {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}});
        // The price of the nota beside the sale price, and a reference for the item's description.
        reemiteProduto("000123", {{"PRECONOTA", 11.0}, {"REFERENCIA", "REF-5"}});
    }
    void TearDown() override {
        fecha(tela);
        fecha(venda);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::UnregisterForm(QStringLiteral("TReemite"));
        VendaDevolFixture::TearDown();
    }

    static void reemiteProduto(const QString& codigo, const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(QStringLiteral("ACADPROD.DB"));
        t.Open();
        ASSERT_TRUE(t.Locate(QStringLiteral("CODIGO"), {codigo}));
        regrava(t, campos);
    }
    void reemiteAjuste(const QString& auxiliar) {
        bde::Table* a = f->T_AjusteSist;
        if (!a->Active()) a->Open();
        a->First();
        regrava(*a, {{"Auxiliar", auxiliar}});
    }

    // The reissue as its menu command opens it.
    void abreReemissao() {
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TReemite"), nullptr));
        re = qobject_cast<notas::TReemite*>(tela.data());
        ASSERT_TRUE(re);
        EXPECT_EQ(notas::Reemite.data(), re.data());
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // One item on this screen: product, quantity, price (as proposed when empty), substitution base and
    // value, no discount.
    void itemReemite(const QString& produto, const QString& quantidade, const QString& preco,
                     const QString& base = {}, const QString& valor = {}) {
        item(produto, quantidade, preco, Substituicao{base, valor});
    }
    // A click in a field, then what is typed there replacing its text, then Enter.
    void digitaEm(QLineEdit* campo, const QString& texto) {
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        teclas(texto + "{Enter}");
    }
    void abreNotaNaPagina(int pagina) {
        QWidget* lista = tela->wwDBGrid1->viewport();
        QTest::mouseDClick(lista, Qt::LeftButton, {},
                           tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
        ASSERT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
        if (pagina != 0) clicaAba(tela->AbaInferior, pagina);
    }
    static QString cabecalhoReemite(const char* campo) {
        return linhas(QStringLiteral("VENDDEVO.DB"), {QLatin1String(campo)}, QStringLiteral("CONTROLE"))
            .join('|');
    }

    QPointer<notas::TReemite> re;
    QPointer<notas::TVenda_devol> venda;
};

} // namespace notastest
