#pragma once
// The family-A counter screen (Brisca), or beside it the standard one, over the emulated fiscal printer, with
// a main form and the counter tests' shop, driven by keys as the cashier drives them.
#include "counter/FechamentoFixture.h"
#include "editions/counter/BemaVendBrisca.h"
#include "editions/counter/BemaVendPelt.h"
#include "editions/counter/EdicoesBalcao.h"
#include "platform/bde/Query.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "support/FormDriver.h"
#include "support/conferencia/ConfereDia.h"

#include <QDir>

namespace balcaoedicaotest {

class BalcaoEdicaoFixture : public vendabalcaotest::FechamentoFixture {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        editions::RegistraEdicoesBalcao();
    }
    void TearDown() override {
        if (tela) {
            tela->hide();
            delete tela;
        }
        for (const char* c : {"TVenda_balcaoBrisca", "TVenda_balcaoKORD", "TVenda_balcaoBrunal", "TVenda_Urano",
                              "TVenda_balcaoPelt", "TFMedidaCupom", "TFAjuda"})
            core::UnregisterForm(QLatin1String(c));
        FechamentoFixture::TearDown();
    }

    // The edition's screen (or the standard one), shown and active, as the main form's button opens it.
    void abre(bool edicao = true) {
        if (!edicao) {
            abreTela();
            return;
        }
        mostra(new editions::TVenda_balcaoBrisca(nullptr));
    }
    // An edition's screen, shown and active.
    void mostra(counter::TVenda_balcao* nova) {
        tela = nova;
        tela->FormCreate();
        tela->wwtbl_venditem->Open();
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // The family's screen registered as `classe`, as the main form creates it.
    void abreEdicao(const QString& classe) {
        tela = dynamic_cast<counter::TVenda_balcao*>(core::CreateRegisteredForm(classe, nullptr));
        ASSERT_TRUE(tela);
        tela->FormCreate();
        tela->wwtbl_venditem->Open();
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // The day's tables, paper roll and printer memory agree.
    void confere() {
        const conferencia::Resultado r =
            conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
        EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString();
    }
    // The coupon closed and the screen waiting for the next one.
    void ocioso() {
        EXPECT_FALSE(tela->CupomAberto) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(testsupport::focusName(), "Bbtn_abrir");
        libs->impressora.sincroniza();
        EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    }
    editions::TVenda_balcaoBrisca* brisca() { return qobject_cast<editions::TVenda_balcaoBrisca*>(tela.data()); }
    // The Pelt edition's screen, on a shop whose product codes are sequential (the only padding it does) and
    // with the accounting program's folder and batch, which the screen always writes to.
    void abrePelt() {
        parametros({{"CODF_PROD", "Sequenc"}});
        QDir().mkpath(win::mapPath(QStringLiteral("\\ZGA")));
        win::Settings::setValue(QStringLiteral("Programas/Zga050"), QStringLiteral("/bin/true"));
        mostra(new editions::TVenda_balcaoPelt(nullptr));
    }
    editions::TVenda_balcaoPelt* pelt() { return qobject_cast<editions::TVenda_balcaoPelt*>(tela.data()); }

    // F5 (a click on "&Abrir" on the Pelt screen, which has no F5), and the product field waiting.
    void abreCupom() {
        if (pelt())
            QTest::mouseClick(tela->Bbtn_abrir, Qt::LeftButton);
        else
            teclas(tela->Bbtn_abrir, "{F5}");
    }
    // The closing page by F3 on the empty product field, the amount paid typed (empty: the total), no
    // customer, seller 1, cash; then "Finalizar Cupom".
    void fechaAVista(const QString& pago = {}) {
        teclas(tela->Edit_Produto, "{F3}");
        ASSERT_EQ(testsupport::focusName(), "DBEdit_DescPerc");
        enterAte(tela->DBEdit_vlrPago);
        if (!pago.isEmpty()) {
            tela->DBEdit_vlrPago->selectAll();
            teclas(tela->DBEdit_vlrPago, pago);
        }
        teclas(tela->DBEdit_vlrPago, "{Enter}");
        enterAte(tela->BBtn_fechar2);
        teclas(tela->BBtn_fechar2, "{Enter}");
    }

    // What one SQL on the product `codigo` answers, as text per row.
    static QStringList consulta(const QString& sql, const QString& codigo, int colunas) {
        bde::Query q;
        q.SetDatabaseName(QStringLiteral("KALMIRO"));
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("codigo")).SetAsString(codigo);
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (int i = 0; i < colunas; ++i)
                c << q.Fields(i)->AsString();
            r << c.join(QLatin1Char(' '));
        }
        return r;
    }
    // The product's stock on hand, then its day rows "data entrada saida saldo".
    static QStringList estoque(const QString& produto) {
        QStringList r = consulta(QStringLiteral("SELECT SALDO_ATU FROM ACADPROD WHERE CODIGO = :codigo"), produto, 1);
        r << consulta(QStringLiteral("SELECT DATA, ENTRADA, SAIDA, SALDO FROM MVTOPROD WHERE PRODUTO = :codigo "
                                     "ORDER BY DATA"),
                      produto, 4);
        return r;
    }
    void estoqueInicial(const QString& produto, double saldo, double minimo = 0) {
        bde::Table* p = f->wwtbl_produto;
        ASSERT_TRUE(p->Locate(QStringLiteral("CODIGO"), {produto}));
        p->Edit();
        p->FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(saldo);
        p->FieldByName(QStringLiteral("SALDO_INI")).SetAsFloat(saldo);
        p->FieldByName(QStringLiteral("EST_MINIMO")).SetAsFloat(minimo);
        p->Post();
    }
};

} // namespace balcaoedicaotest
