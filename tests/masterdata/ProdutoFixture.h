/*
 * Prepares the data and the user for the product and price tests, then gives them ways to drive
 * the screens and read the result. Rows go in through the main form's own tables, mostly before a
 * screen is opened. The list of privileged users is kept in the settings, not in a table, so it is
 * cleared on both sides of each test. Log rows are read back through a separate table.
 */
#pragma once
// The registers' fixture with what the product and price screens read: the coding mode, the module
// rows, privileged users, products, price tables and administrators.
#include "CadastroFixture.h"
#include "core/Senhas.h"
#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/Settings.h"
#include "support/Modal.h"

#include <QLabel>
#include <QPointer>

namespace testsupport {

class ProdutoFixture : public CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        win::Settings::remove(QStringLiteral("Acesso/UsuariosPrivilegiados"));
        f->lbl_usuario->setText(QStringLiteral("ANA"));
    }
    void TearDown() override {
        win::Settings::remove(QStringLiteral("Acesso/UsuariosPrivilegiados"));
        CadastroFixture::TearDown();
    }

    static void linha(bde::Table* t, const QVariantMap& campos) {
        if (!t->Active()) t->Open();
        t->Append();
        // A QVariantMap runs in key order, so fields are set alphabetically, whatever order the
        // caller wrote them in.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t->FieldByName(it.key()).SetValue(it.value());
        t->Post();
    }
    void codificacao(const QString& modo) { umaLinha(f->wwtbl_parametros, "CODF_PROD", modo); }
    void privilegiado(const QString& nome) {
        win::Settings::setValue(QStringLiteral("Acesso/UsuariosPrivilegiados"), nome);
    }
    void produto(const QString& codigo, const QString& nome, double preco, const QVariantMap& outros = {}) {
        // The extra fields go in first, so the three named arguments win over the same keys in
        // outros.
        QVariantMap m = outros;
        m.insert(QStringLiteral("CODIGO"), codigo);
        m.insert(QStringLiteral("NOME"), nome);
        m.insert(QStringLiteral("PRECO_VEND"), preco);
        linha(f->wwtbl_produto, m);
    }
    void tabela(const QString& codigo, const QString& tipo, const QVariant& perc, const QString& nome = {}) {
        linha(f->wwtbl_tblpreco,
              {{"CODIGO", codigo}, {"NOME", nome.isEmpty() ? codigo : nome}, {"TIPO", tipo}, {"PERC", perc}});
    }
    void administrador(const QString& nome, const QString& senha) {
        linha(f->Administradores, {{"NOME", nome}, {"SENHA", core::HashSenha(senha)}});
    }
    // The log rows' descriptions and users, in code order.
    QStringList logs() const {
        QStringList l;
        bde::Table t;
        core::openSharedTable(t, QStringLiteral("Log"));
        // Set before First, so the rows come out by code; each reads like "ANA: Inclusão Produto -
        // 000042 PARAFUSO".
        t.SetIndexFieldNames(QStringLiteral("CODIGO"));
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName(QStringLiteral("USUARIO")).AsString() + QStringLiteral(": ") +
                     t.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return l;
    }
    // Runs `drive` on the modal window of class T once it is up.
    template <class T> static void quandoAbrir(std::function<void(T&)> drive) {
        // Call this before the click that opens the window: a modal window holds that click until
        // drive closes it.
        quandoAbrirModal<T>(std::move(drive));
    }
    static void substitui(QWidget* campo, const QString& texto) {
        campo->setFocus();
        typeKeys(campo, QStringLiteral("{Home}"));
        // Home, then Shift+End, selects the whole text, so typing "99" over "5" leaves "99", not
        // "995".
        QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
        typeKeys(campo, texto);
    }
};

} // namespace testsupport
