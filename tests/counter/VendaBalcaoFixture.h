#pragma once
// The counter-sale screen over the emulated fiscal printer, with a main form, a shop's settings and a few
// products, driven as a cashier drives it.
#include "core/AdministracaoFixture.h"
#include "counter/BemaVend.h"
#include "counter/ConsultaClientesFinanceiro.h"
#include "platform/bde/Field.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace vendabalcaotest {

// The counter-sale screen over the emulated fiscal printer, beside the main form, driven by keys.
class TelaDoCupomFixture : public testsupport::AdministracaoFixture {
protected:
    void SetUp() override {
        libs = std::make_unique<ecf::BibliotecasEmuladas>(QStringLiteral("COM1"));
        ecf::DefineBibliotecasDoPrograma(libs->conjunto());
        AntesDoPrincipal();
        AdministracaoFixture::SetUp();
        counter::RegistraVendaBalcao();
        counter::DeclaraComplementos();
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }
    // What the folder holds before the main form opens its tables.
    virtual void AntesDoPrincipal() {}
    void TearDown() override {
        if (tela) {
            tela->hide();
            delete tela;
        }
        core::UnregisterForm(QStringLiteral("TVenda_balcao"));
        AdministracaoFixture::TearDown();
        ecf::DefineBibliotecasDoPrograma({});
        libs.reset();
        win::Clock::resetOffset();
    }

    // Creates and shows the screen on its own window and waits until it is the active window.
    void abreTela() {
        tela = new counter::TVenda_balcao(nullptr);
        tela->FormCreate();
        tela->wwtbl_venditem->Open();
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    void teclas(QWidget* w, const QString& keys) {
        // A modal box that just closed may have left the screen inactive.
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        if (!w->hasFocus()) w->setFocus();
        testsupport::typeKeys(w, keys);
    }
    // Enter in field after field, as the cashier goes through the page, until the focus reaches `w`.
    void enterAte(QWidget* w) {
        for (int i = 0; i < 12 && QApplication::focusWidget() != w; ++i) {
            QWidget* atual = QApplication::focusWidget();
            ASSERT_TRUE(atual);
            teclas(atual, "{Enter}");
        }
        ASSERT_EQ(testsupport::focusName(), w->objectName());
    }

    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<ecf::BibliotecasEmuladas> libs;
    QPointer<counter::TVenda_balcao> tela;
};

class VendaBalcaoFixture : public TelaDoCupomFixture {
protected:
    void SetUp() override {
        TelaDoCupomFixture::SetUp();
        maquina(QStringLiteral("Máquina 01"));
        dadosDaLoja();
    }
    // The shop's settings, counter and products.
    virtual void dadosDaLoja() {
        parametros({{"RAZAO_SOCIAL", "MERCADO BOM PRECO"},
                    {"UF", "SC"},
                    {"IMPRESSORA", "Bematech 2100"},
                    {"IF_PORTA", 1},
                    {"ZERO", true},
                    {"CTACX_VB", "1.1.01"},
                    {"IMPF_CFOP", "5102"},
                    {"REGISTRO", false}});
        ajuste("DoisPreco", "1");
        linha(f->wwtbl_mestre, {{"MST_CADS", "CTR"}, {"MST_PROX", 100}});
        produto("000123", "ARROZ 5KG", 12.5, "UN");
        tributo("000123", "Tributado", 7);
        produto("001234", "QUEIJO COLONIAL", 10.0, "KG");
        tributo("001234", "Isento", 0);
        produto("000777", "SABAO EM BARRA", 1.99, "UN");
        tributo("000777", "Tributado", 18);
        produto("000888", "SEM TRIBUTO", 3.0, "UN"); // no tax row
    }

    void parametros(const QVariantMap& campos) {
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        if (p->IsEmpty())
            p->Append();
        else
            p->Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            p->FieldByName(it.key()).SetValue(it.value());
        p->Post();
    }
    void produto(const QString& codigo, const QString& nome, double preco, const QString& unidade,
                 double custo = 0) {
        linha(f->wwtbl_produto, {{"CODIGO", codigo},
                                 {"NOME", nome},
                                 {"PRECO_VEND", preco},
                                 {"PRECO_VEND2", preco + 1},
                                 {"PRECO_CUST", custo},
                                 {"UNIDADE", unidade}});
    }
    void tributo(const QString& codigo, const QString& tributo, double icms) {
        linha(f->tbl_prdtrib, {{"COD_PROD", codigo},
                               {"UF", "SC"},
                               {"TRIBUTO", tributo},
                               {"PERC_ICM", icms},
                               {"COD_STRIB", "000"}});
    }

    // Product, price (as offered unless given) and quantity, then "Registra".
    void item(const QString& codigo, const QString& quantidade = {}, const QString& preco = {}) {
        teclas(tela->Edit_Produto, codigo + "{Enter}");
        if (!preco.isEmpty()) {
            tela->EditVlr->selectAll();
            teclas(tela->EditVlr, preco);
        }
        teclas(tela->EditVlr, "{Enter}");
        if (!quantidade.isEmpty()) {
            tela->Edit1->selectAll();
            teclas(tela->Edit1, quantidade);
        }
        teclas(tela->Edit1, "{Enter}");
        if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    }
    QVariant cab(const char* campo) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName("VENDDEVO.DB");
        t.Open();
        t.Last();
        return t.FieldByName(QLatin1String(campo)).Value();
    }
    // The items on disk: "seq codigo quantidade unitario total", and " C" after an item cancelled.
    QStringList itensGravados() {
        bde::Table t;
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName("VENDITEM.DB");
        t.SetIndexFieldNames("CONTROLE;SEQ_PRODUTO");
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(t.FieldByName("SEQ_PRODUTO").AsString(),
                              t.FieldByName("COD_PRODUTO").AsString(), t.FieldByName("QUANTIDADE").AsString(),
                              t.FieldByName("VL_UNITARIO").AsString(), t.FieldByName("VL_TOTAL").AsString()) +
                     (t.FieldByName("EDITA").AsString() == QLatin1String("C") ? QStringLiteral(" C")
                                                                              : QString());
        return r;
    }
    // What the printer holds of the open coupon: "codigo aliquota quantidade x preco".
    QStringList itensImpressora() {
        libs->impressora.sincroniza();
        QStringList r;
        for (const ecf::ItemVendido& i : libs->impressora.itens())
            r << QStringLiteral("%1 %2 %3 x %4")
                     .arg(i.codigo.trimmed(), i.aliquota, QString::number(i.quantidade.toDouble()),
                          QString::number(i.preco.toDouble()));
        return r;
    }
};

// In a child process: the main form and the screen over the emulated printer whose BEMAFI32 is
// `bemafi32` (one that kills the process at the step a test wants), a coupon opened and `quantidade` of
// product 123 registered, all through the screen's handlers, as the order-to-coupon form drives them.
struct VendaFilha {
    std::unique_ptr<core::TT_Inicial> principal;
    counter::TVenda_balcao* tela = nullptr;
};
inline VendaFilha VendaNoFilho(ecf::BibliotecasEmuladas& libs, ecf::Bemafi32& bemafi32,
                               const QString& quantidade) {
    ecf::Bibliotecas b = libs.conjunto();
    b.bemafi32 = &bemafi32;
    ecf::DefineBibliotecasDoPrograma(b); // before the main form, whose printer component takes them
    VendaFilha v;
    v.principal = std::make_unique<core::TT_Inicial>();
    v.principal->FormCreate();
    counter::TVenda_balcao* tela = v.tela = new counter::TVenda_balcao(nullptr);
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    tela->Button2Click();
    tela->Edit_Produto->setText(QStringLiteral("123"));
    tela->Edit_ProdutoExit();
    tela->EditVlrEnter();
    tela->EditVlrExit();
    tela->Edit1->setText(quantidade);
    tela->Edit1Exit();
    tela->Bbtn_registraClick();
    return v;
}
// In a child process, after VendaNoFilho: the closing page reached by the empty product field, `pago` as
// the amount paid, and the closing pressed.
inline void FechaNoFilho(counter::TVenda_balcao& tela, const QString& pago) {
    tela.Edit_Produto->clear();
    tela.EditVlrEnter();
    tela.DBEdit_vlrPagoEnter();
    tela.DBEdit_vlrPago->setText(pago);
    tela.DBEdit_vlrPagoExit();
    tela.BBtn_fechar2->setEnabled(true);
    tela.BBtn_fechar2Click();
}

} // namespace vendabalcaotest
