#pragma once
// A new shop's data with the main form logged in, the order screen opened from its menu command and typed
// into as a clerk does; the registers hold what the shop registered before taking orders.
#include "core/AdministracaoFixture.h"
#include "core/PrimeiroAcesso.h"
#include "masterdata/U_ConsCli.h"
#include "orders/Auto0041.h"
#include "orders/Pedidos.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace pedidostest {

using testsupport::focusName;
using testsupport::typeKeys;

// A cursor of its own on a table; a row appended as another screen left it; every row of a table with the
// fields given joined by blanks, in the table's order.
inline std::unique_ptr<bde::Table> aberta(const QString& nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetTableName(nome);
    t->Open();
    return t;
}
inline void poe(const QString& tabela, const QVariantMap& campos) {
    std::unique_ptr<bde::Table> t = aberta(tabela);
    t->Append();
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t->FieldByName(it.key()).SetValue(it.value());
    t->Post();
}
inline QStringList todas(const QString& tabela, const QStringList& campos) {
    std::unique_ptr<bde::Table> t = aberta(tabela);
    QStringList out;
    for (t->First(); !t->Eof(); t->Next()) {
        QStringList l;
        for (const QString& c : campos)
            l << t->FieldByName(c).AsString();
        out << l.join(QLatin1Char(' '));
    }
    return out;
}

// The main form of a child process (another workstation) logged in, with the order screens registered.
inline std::unique_ptr<core::TT_Inicial> principalDoFilho() {
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NivelUsuario = 5;
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    principal->resize(1280, 800);
    testsupport::showActive(principal.get());
    orders::RegistraPedidos();
    return principal;
}

// A workstation of a child process, logged in as `usuario`, before its main form is made.
inline void entraNoFilho(const QString& usuario) {
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NomeUsuario = usuario;
    core::NivelUsuario = 5;
}
// Its main form at 1024x768 with the order screens registered, and the screen the menu command opens;
// null when no screen of that class opens.
template <class Tela> Tela* abreNoFilho(core::TT_Inicial& f, const QString& comando) {
    f.FormCreate();
    orders::RegistraPedidos();
    f.resize(1024, 768);
    testsupport::showActive(&f);
    f.Comando(comando);
    QMdiSubWindow* w = f.MdiArea()->activeSubWindow();
    return w ? qobject_cast<Tela*>(w->widget()) : nullptr;
}

class PedidoFixture : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;
    orders::TPedd_OS* tela = nullptr;

    void SetUp() override {
        core::PreparaDadosIniciais();
        AdministracaoFixture::SetUp();
        orders::RegistraPedidos();
        core::RegisterForm(QStringLiteral("TF_ConsClientes"), [](QWidget* owner) -> vcl::TForm* {
            return new masterdata::TF_ConsClientes(owner);
        });
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1280, 800);
        ASSERT_TRUE(testsupport::showActive(f.get()));
    }
    void TearDown() override {
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* const* c = orders::TelasDosPedidos(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        core::UnregisterForm(QStringLiteral("TF_ConsClientes"));
        core::TT_Inicial::Login = nullptr;
        win::Clock::resetOffset();
        AdministracaoFixture::TearDown();
    }

    // ---- what the shop registered

    void cliente(const QString& codigo, const QString& nome, const QVariantMap& mais = {}) {
        QVariantMap campos{{"CODIGO", codigo}, {"NOME", nome}, {"UF", "SC"}, {"CIDADE", "LAGES"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            campos[it.key()] = it.value();
        linha(f->wwtbl_clientes, campos);
    }
    void produto(const QString& codigo, const QString& nome, double p1, const QVariantMap& mais = {}) {
        QVariantMap campos{
            {"CODIGO", codigo}, {"NOME", nome}, {"PRECO_VEND", p1}, {"SALDO_ATU", 100}, {"SALDO_ATU3", 100}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            campos[it.key()] = it.value();
        linha(f->wwtbl_produto, campos);
    }
    void vendedor(const QString& codigo, const QString& nome) {
        linha(f->wwTbl_vendedor, {{"CODIGO", codigo}, {"NOME", nome}});
    }
    void forma(const QString& codigo, const QString& nome, double indice, const QList<int>& dias) {
        linha(f->wwtbl_Fpagto, {{"CODIGO", codigo}, {"NOME", nome}, {"INDICE_R", indice}});
        for (int d : dias)
            linha(f->tbl_prazos, {{"FPAGTO", codigo}, {"DIAS", d}});
    }
    void tipoPagamento(const QString& tipo) { linha(f->TPagto, {{"Codigo", 1}, {"Tipo", tipo}}); }
    void ajuste(const char* campo, const QVariant& valor) { umaLinha(f->T_AjusteSist, campo, valor); }
    void parametro(const char* campo, const QVariant& valor) { umaLinha(f->wwtbl_parametros, campo, valor); }

    // ---- the screen

    // The screen a main-form command opens, as the active work-area window (nullptr when it did not open).
    template <class T> T* telaDoComando(const QString& comando) {
        f->Comando(comando);
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* t = w ? qobject_cast<T*>(w->widget()) : nullptr;
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        return t;
    }
    void abre() {
        tela = telaDoComando<orders::TPedd_OS>(QStringLiteral("Item_PeddOSClick"));
        ASSERT_NE(tela, nullptr);
    }
    static void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Clicks into a field and types, as a user does.
    static void digita(QWidget* campo, const QString& teclas) {
        clica(campo);
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        typeKeys(campo, teclas);
    }
    void aba(int pagina) {
        QTabBar* barra = tela->PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    // "&Incluir" and the header of a new order as a clerk fills it: payment form and type first (leaving the
    // seller goes to the product), then the customer and, with Tab, the seller.
    void novoPedido(const QString& codCliente, const QString& codVendedor = "000001",
                    const QString& codForma = {}, const QString& tipo = "DINHEIRO") {
        if (tela->PageControl1->ActivePageIndex() != 0) aba(0);
        clica(tela->Bbtn_incluir);
        if (!codForma.isEmpty()) digita(tela->wwDBLCD_formapagto, codForma + "{Tab}");
        if (!tipo.isEmpty()) digita(tela->wwDBLCD_tipopagto, tipo + "{Tab}");
        digita(tela->cliente, codCliente + "{Tab}");
        typeKeys(tela, codVendedor + "{Tab}");
    }
    // One line as the clerk types it: product, stock place, quantity, unit price (empty keeps the list
    // price) and discount, each left with Enter.
    void item(const QString& prod, const QString& qtde, const QString& preco = {},
              const QString& desconto = "0", bool deposito = false) {
        digita(tela->Edit_Produto, prod + "{Enter}");
        if (deposito) typeKeys(tela, "{Down}");
        typeKeys(tela, "{Enter}" + qtde + "{Enter}" + preco + "{Enter}" + desconto + "{Enter}");
    }

    // A row written straight into a table, as another screen left it.
    static void gravaLinha(const QString& tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetTableName(tabela);
        linha(&t, campos);
    }

    // ---- what the tables hold

    static QVariant valor(const QString& tabela, const QString& chave, const QVariant& valorChave,
                          const QString& campo) {
        bde::Table t;
        t.SetTableName(tabela);
        t.Open();
        return t.Lookup(chave, {valorChave}, campo);
    }
    static QStringList linhas(const QString& tabela, const QString& chave, const QVariant& valorChave,
                              const QStringList& campos) {
        bde::Table t;
        t.SetTableName(tabela);
        t.Open();
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName(chave).AsString() != valorChave.toString()) continue;
            QStringList l;
            for (const QString& c : campos)
                l << t.FieldByName(c).AsString();
            out << l.join(QLatin1Char(' '));
        }
        return out;
    }
};

} // namespace pedidostest
