#pragma once
// The main form on a new shop's data with the file-exchange screens and the counter sale registered for
// real, the installation's field maps (alias IMPEXPP) and the accounting program's files in \ZGA.
#include "core/MainFormFixture.h"
#include "core/PrimeiroAcesso.h"
#include "counter/BemaVend.h"
#include "exchange/Intercambio.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <tuple>

namespace intercambiotest {

// A row of a field map: target field, first position, length.
using LinhaMapa = std::tuple<QString, int, int>;

// The maps of an installation whose accounting program writes the four files this way.
inline QList<LinhaMapa> mapaClientes() {
    return {{"CODIGO", 1, 6},   {"NOME", 7, 20}, {"UF", 27, 2},       {"NUM_DEPEND", 29, 2},
            {"ICM_IPI", 31, 1}, {"Nome", 7, 5},  {"NAOEXISTE", 1, 3}, {"CIDADE", 32, 0}};
}
inline QList<LinhaMapa> mapaFornecedores() {
    return {{"CODIGO", 1, 6}, {"NOME", 7, 20}};
}
inline QList<LinhaMapa> mapaProdutos() {
    return {{"CODIGO", 1, 8}, {"NOME", 9, 20}, {"PRECO_VEND", 29, 9}, {"ULTM_VENDA", 38, 10}};
}
inline QList<LinhaMapa> mapaTributos() {
    return {{"COD_PROD", 1, 6}, {"UF", 7, 2}, {"COD_STRIB", 9, 2}, {"PERC_ICM", 11, 4}};
}

// Writes a field map into the installation's database, as the installer keeps it (the program never
// makes it). Any map of that name is replaced.
inline void gravaMapa(const QString& tabela, const QList<LinhaMapa>& linhas) {
    const QString arquivo = win::Settings::databaseFile(QStringLiteral("Impexpp"));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    const QString conexao = QStringLiteral("mapa-de-teste");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + tabela);
        EXPECT_TRUE(
            q.exec(QStringLiteral("CREATE TABLE %1 (DB TEXT, DE INTEGER, QTDE INTEGER)").arg(tabela)));
        for (const auto& [campo, de, qtde] : linhas) {
            q.prepare(QStringLiteral("INSERT INTO %1 (DB, DE, QTDE) VALUES (?, ?, ?)").arg(tabela));
            q.addBindValue(campo);
            q.addBindValue(de);
            q.addBindValue(qtde);
            EXPECT_TRUE(q.exec());
        }
    }
    QSqlDatabase::removeDatabase(conexao);
}

inline void gravaMapasPadrao() {
    gravaMapa(QStringLiteral("CMP1_DB"), mapaClientes());
    gravaMapa(QStringLiteral("CMP2_DB"), mapaFornecedores());
    gravaMapa(QStringLiteral("CMP3_DB"), mapaProdutos());
    gravaMapa(QStringLiteral("CMP4_DB"), mapaTributos());
}

// A line of fixed positions: each text filled with blanks to its width.
inline QString fixa(std::initializer_list<std::pair<QString, int>> campos) {
    QString linha;
    for (const auto& [texto, largura] : campos)
        linha += texto.leftJustified(largura, QLatin1Char(' '), true);
    return linha;
}

// An accounting file of \ZGA ("CLIT.TXT"...), in the Western code page with CR LF.
inline QString caminhoZga(const QString& nome) {
    return win::mapPath(QStringLiteral("\\ZGA\\") + nome);
}
inline void gravaArquivo(const QString& nome, const QStringList& linhas) {
    QString erro;
    EXPECT_TRUE(win::writeTextFile(caminhoZga(nome), linhas, &erro)) << erro.toStdString();
}
inline QStringList arquivosNaZga() {
    QStringList nomes = QDir(win::mapPath(QStringLiteral("\\ZGA"))).entryList(QDir::Files, QDir::Name);
    return nomes;
}

// The rows of a register, each as its fields' texts joined by "|", sorted.
inline QStringList linhasDe(const QString& tabela, const QStringList& campos) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(tabela);
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList v;
        for (const QString& c : campos)
            v << t.FieldByName(c).AsString();
        out << v.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

inline void grava(const QString& tabela, const QVariantMap& campos) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(tabela);
    t.Open();
    t.Append();
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t.FieldByName(it.key()).SetValue(it.value());
    t.Post();
}

class IntercambioFixture : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        core::PreparaDadosIniciais();
        MainFormFixture::SetUp();
        counter::RegistraVendaBalcao();
        exchange::RegistraIntercambio();
    }
    void TearDown() override {
        for (const char* c : {"TVenda_balcao", "TImportar_TXT", "TGeraSintegra"})
            core::UnregisterForm(QLatin1String(c));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::ScriptedDialogs dialogs;
};

} // namespace intercambiotest
