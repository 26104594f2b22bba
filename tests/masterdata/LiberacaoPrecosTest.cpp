// The price release screen: price changes through the dialog, the pending list and the log, the search's
// Enter, and "Transmitir" with the price list compared byte for byte and the sender started.
#include "CadastroFixture.h"
#include "masterdata/PrecosLiberacao.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using masterdata::TAltProdutos;
using masterdata::TFAlteraPreco;
using testsupport::typeKeys;

namespace {

QByteArray leArquivoLP(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LiberacaoPrecosTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        win::Settings::setValue("Acesso/UsuariosPrivilegiados", "ANA");
        produto("000123", "ARROZ", "000001", "000002", 1);
        produto("000200", QStringLiteral("FEIJÃO"), "", "", 5);
    }
    void produto(const char* codigo, const QString& nome, const char* grupo, const char* fornecedor,
                 double preco) {
        bde::Table* p = f->wwtbl_produto;
        if (!p->Active()) p->Open();
        p->Append();
        p->FieldByName("CODIGO").SetAsString(codigo);
        p->FieldByName("NOME").SetAsString(nome);
        p->FieldByName("GRUPO").SetAsString(grupo);
        p->FieldByName("FORNECEDOR").SetAsString(fornecedor);
        p->FieldByName("PRECO_VEND").SetAsFloat(preco);
        p->Post();
    }
    // Double-clicks the grid's row and, in the price dialog, types the three prices and clicks a button.
    static void alteraPreco(TAltProdutos* t, int linha, const QStringList& precos, bool atualiza) {
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFAlteraPreco*>(QApplication::activeModalWidget());
            if (!d) return;
            abriu = true;
            EXPECT_TRUE(testsupport::showActive(d));
            vcl::TDBEdit* campos[] = {d->Preco1, d->Preco2, d->Preco3};
            for (int i = 0; i < 3; ++i) {
                campos[i]->setFocus();
                campos[i]->selectAll();
                typeKeys(campos[i], precos[i] + "{Enter}");
            }
            clica(atualiza ? d->BitBtn1 : d->BitBtn2);
        });
        t->wwDBGrid2->setFocus();
        QTest::mouseDClick(t->wwDBGrid2->viewport(), Qt::LeftButton, {},
                           t->wwDBGrid2->visualRect(t->wwDBGrid2->model()->index(linha, 1)).center());
        EXPECT_TRUE(abriu);
    }
    QStringList logs() {
        QStringList l;
        bde::Table* t = f->Log;
        t->Refresh();
        for (t->First(); !t->Eof(); t->Next())
            l << t->FieldByName("DESCRICAO").AsString() + "|" + t->FieldByName("USUARIO").AsString();
        return l;
    }
    double preco(const char* codigo, const char* campo) {
        f->wwtbl_produto->Refresh();
        return f->wwtbl_produto->Lookup("CODIGO", {codigo}, campo).toDouble();
    }
    // Runs the menu command with the release screen up and `acao` on it.
    void naTela(const char* comando, const std::function<void(TAltProdutos*)>& acao) {
        bool rodou = false;
        QTimer::singleShot(0, [&] {
            auto* t = qobject_cast<TAltProdutos*>(QApplication::activeModalWidget());
            if (!t) return;
            rodou = true;
            EXPECT_TRUE(testsupport::showActive(t));
            acao(t);
            if (t->isVisible()) t->Close();
        });
        f->Comando(comando);
        EXPECT_TRUE(rodou);
    }
};

// Changed twice, the product has one pending row with the last prices and two log rows; a cancelled change
// leaves everything; Enter in the search adds the product found with its prices. "Transmitir" writes the
// list in the Western code page with CR LF and the send list, and starts the sender.
TEST_F(LiberacaoPrecosTest, ChangesPendingListAndTransmission) {
    const QString enviar = win::programFolder() + "/Enviar.Exe";
    {
        QFile s(enviar);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\necho \"$PWD\" > enviado\n");
    }
    QFile::setPermissions(enviar, QFile::permissions(enviar) | QFileDevice::ExeOwner);

    naTela("AlteraoProdutos4Click", [&](TAltProdutos* t) {
        EXPECT_EQ(t->Caption(), QStringLiteral("Liberação de Produtos"));
        alteraPreco(t, 0, {"9", "9", "9"}, true);
        alteraPreco(t, 0, {"10", "12.5", "1234,5"}, true);
        EXPECT_DOUBLE_EQ(preco("000123", "PRECO_VEND2"), 12.5);
        EXPECT_DOUBLE_EQ(preco("000123", "PRECO_VEND3"), 1234.5);
        alteraPreco(t, 1, {"99", "99", "99"}, false);
        EXPECT_DOUBLE_EQ(preco("000200", "PRECO_VEND"), 5);
        EXPECT_EQ(t->Precos->RecordCount(), 1);

        EXPECT_TRUE(testsupport::showActive(t));
        t->wwIncrS1->setFocus();
        typeKeys(t->wwIncrS1, "FEIJ{Enter}");
        EXPECT_EQ(t->Precos->RecordCount(), 2);
        EXPECT_EQ(t->Precos->Lookup("CODIGO", {"000200"}, "DESCRICAO").toString(), QStringLiteral("FEIJÃO"));
        clica(t->BitBtn1);
        EXPECT_FALSE(t->isVisible());
    });

    const QByteArray crlf = "\r\n";
    const QByteArray esperado = "000123" + QByteArray("ARROZ") + QByteArray(55, ' ') + "000001000002" +
                                "     10,00     12,50   1234,50" + crlf + "000200" + QByteArray("FEIJ\xC3O") +
                                QByteArray(54, ' ') + QByteArray(12, ' ') + "      5,00      0,00      0,00" +
                                crlf;
    EXPECT_EQ(leArquivoLP(win::programFolder() + "/Precos.txt"), esperado);
    EXPECT_EQ(leArquivoLP(win::mapPath("c:\\EnvioQuilta.txt")), "C:\\Sistema\\" + crlf + "Precos.txt" + crlf);
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Alteração Preços. Produto: 000123|ANA"),
                                   QStringLiteral("Alteração Preços. Produto: 000123|ANA")}));
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(win::programFolder() + "/enviado") && espera.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(win::programFolder() + "/enviado"));

    // Opened again, the pending list starts empty: an empty list and a missing sender is said so.
    QFile::remove(enviar);
    dialogs.answer(QStringLiteral("Programa não encontrado: ") + win::mapPath("c:\\Sistema\\Enviar.Exe"),
                   vcl::mrOk);
    naTela("AlteraoProdutos4Click", [&](TAltProdutos* t) {
        EXPECT_TRUE(t->Precos->IsEmpty());
        clica(t->BitBtn1);
    });
    EXPECT_EQ(leArquivoLP(win::programFolder() + "/Precos.txt"), QByteArray());
    EXPECT_EQ(dialogs.pending(), 0);
}

// The line of the layout: each field at its width, longer ones whole.
TEST(LinhaDePrecos, FieldsAtTheirWidths) {
    EXPECT_EQ(masterdata::LinhaDePrecos("000123", "ARROZ", "000001", "000002", 10, 12.5, 1234.5),
              "000123ARROZ" + QString(55, ' ') + "000001000002     10,00     12,50   1234,50");
    EXPECT_EQ(masterdata::LinhaDePrecos("1234567", "N", "", "", -1, 0, 1234567890),
              "1234567N" + QString(59 + 12, ' ') + "     -1,00      0,001234567890,00");
}

// Anybody but the privileged users is turned away, whichever menu entry leads to the screen.
TEST_F(LiberacaoPrecosTest, OnlyPrivilegedUsers) {
    win::Settings::setValue("Acesso/UsuariosPrivilegiados", "BIA");
    dialogs.answer(vcl::mrOk);
    f->Comando("AlteraoProdutos2Click");
    QTest::qWait(20);
    EXPECT_EQ(dialogs.pending(), 0);
    // The refusal says how a user is made privileged.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith("Permissão Negada!\n\n"))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(dialogs.texts().first().contains("\"Usuário Privilegiado\" em Utilitários, Parâmetros"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
