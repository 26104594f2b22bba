// A new shop's first hour at the real program, from an empty data folder, as its owner and cashier work
// it: the first start, the login with what was typed there, the registers, a cash and a credit coupon, a text
// report sent to a print queue chosen on a screen; no step needs the settings file, and no message names a
// file, a key or an internal field. Beside it, the faults a new owner met before the first sale, each as the
// screen shows it.
#include "support/Loja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

using testsupport::Balcao;
using testsupport::Operador;
using testsupport::Programa;

bool ehMensagem(const QJsonObject& estado) {
    return estado.value(QStringLiteral("modal")).toObject().value(QStringLiteral("classe")).toString() ==
           QLatin1String("QMessageBox");
}

// What a message for the shop's staff never carries: the settings file, a key of it, a path of the
// program's own folders or a field's internal name.
bool nomeInterno(const QString& texto) {
    for (const char* s : {"valdora.ini", "Acesso/", "Programas/", "[Saida", "Saida", "MST_", "NRO_NOTA",
                          "/c/Sistema", "\\\\", "c:\\"})
        if (texto.contains(QLatin1String(s), Qt::CaseInsensitive)) return true;
    return false;
}

class PrimeiraHoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The system's print queues, as CUPS's own programs would list and take them: "Balcao" and
        // "Escritorio"; the job handed to a queue is kept beside them.
        impressao = m_impressao.path();
        escreveScript(QStringLiteral("lpstat"), "#!/bin/sh\necho Balcao\necho Escritorio\n");
        escreveScript(QStringLiteral("lp"), "#!/bin/sh\necho \"$@\" > '" + impressao.toUtf8() +
                                                "/lp-argumentos.txt'\ncat > '" + impressao.toUtf8() +
                                                "/lp-trabalho.bin'\n");
        m_path = qgetenv("PATH");
        qputenv("PATH", impressao.toUtf8() + ':' + m_path);
        raiz = m_raiz.path();
        // VALDORA_TESTE_GUARDA keeps the shop's folder, to look at its screens afterwards.
        if (qEnvironmentVariableIsSet("VALDORA_TESTE_GUARDA")) {
            m_raiz.setAutoRemove(false);
            std::cout << "pasta da loja: " << raiz.toStdString() << std::endl;
        }
    }
    void TearDown() override { qputenv("PATH", m_path); }

    void escreveScript(const QString& nome, const QByteArray& texto) {
        QFile f(impressao + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::unique_ptr<Programa> inicia() {
        auto p = std::make_unique<Programa>(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), raiz);
        QString erro;
        EXPECT_TRUE(p->inicia(&erro)) << erro.toStdString();
        return p;
    }

    static QString conteudo(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The text of the next message box, answered with `botao`; empty when none came.
    static QString mensagem(Programa& p, const QString& botao = QStringLiteral("OK"), int ms = 20000) {
        QJsonObject e;
        if (!p.espera([](const QJsonObject& s) { return ehMensagem(s); }, ms, &e)) return {};
        p.clica(botao);
        // The box gone; a screen run modally (the first start) may stay.
        p.espera([](const QJsonObject& s) { return !ehMensagem(s); });
        return testsupport::TextoDaCaixa(e.value(QStringLiteral("modal")).toObject());
    }

    QTemporaryDir m_raiz, m_impressao;
    QString raiz, impressao;
    QByteArray m_path;
};

// The whole first hour on one run of the program. The first start takes a lower-case name and an
// 8-character password, and the login takes exactly those; the printer model is chosen on the way; the
// counter sells for cash and on credit; a text report goes to the queue chosen on the parameters screen.
TEST_F(PrimeiraHoraTest, NewShopFromFirstStartToReportWithoutTheSettingsFile) {
    auto p = inicia();
    Operador op(*p);
    op.etapa = QStringLiteral("primeiro acesso");
    op.pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
    ASSERT_TRUE(op.foco(QStringLiteral("Edit_razao"), 30000));
    // The program's own icon, not the toolkit's, from the first dialog on.
    EXPECT_TRUE(p->estado().value(QStringLiteral("ativa")).toObject().value(QStringLiteral("iconePrograma")).toBool());
    EXPECT_TRUE(p->texto(QStringLiteral("Label_porta")).contains(QStringLiteral("emulada")));
    ASSERT_TRUE(testsupport::PrimeiroAcesso(op, QStringLiteral("Loja da Ana"), QStringLiteral("ana"),
                                            QStringLiteral("segredo1"), QStringLiteral("Bematech 2100")));
    EXPECT_EQ(p->texto(QStringLiteral("lbl_usuario")), QStringLiteral("ANA"));
    EXPECT_TRUE(p->estado().value(QStringLiteral("ativa")).toObject().value(QStringLiteral("iconePrograma")).toBool());

    op.etapa = QStringLiteral("cadastros");
    testsupport::CadastraLoja(op);

    op.etapa = QStringLiteral("balcão");
    Balcao balcao(op);
    ASSERT_TRUE(balcao.abreTela());
    for (const QJsonValue& t : p->estado().value(QStringLiteral("telas")).toArray())
        EXPECT_TRUE(t.toObject().value(QStringLiteral("iconePrograma")).toBool())
            << t.toObject().value(QStringLiteral("nome")).toString().toStdString();
    // A new shop's counter opens blank.
    EXPECT_TRUE(p->grade(QStringLiteral("wwDBGrid1")).isEmpty());
    EXPECT_EQ(p->texto(QStringLiteral("DBEdit_total")), QString());
    ASSERT_TRUE(balcao.abreCupom());
    ASSERT_TRUE(balcao.item(QStringLiteral("000123"), QStringLiteral("1")));
    ASSERT_TRUE(balcao.fecha({.pago = QStringLiteral("30")}));
    ASSERT_TRUE(balcao.abreCupom());
    ASSERT_TRUE(balcao.item(QStringLiteral("000456"), QStringLiteral("2")));
    ASSERT_TRUE(balcao.fecha({.cliente = QStringLiteral("1"), .formaPagamento = QStringLiteral("3")}));
    ASSERT_TRUE(balcao.sai());
    // Opened again, the screen shows nothing of the last sale.
    ASSERT_TRUE(balcao.abreTela());
    EXPECT_TRUE(p->grade(QStringLiteral("wwDBGrid1")).isEmpty());
    EXPECT_EQ(p->texto(QStringLiteral("DBEdit_total")), QString());
    ASSERT_TRUE(balcao.sai());

    op.etapa = QStringLiteral("impressora do relatório");
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    ASSERT_TRUE(op.foco(QStringLiteral("RAZAO_SOCIAL")));
    p->clica(QStringLiteral("Parâmetros do Sistema"));
    p->clica(QStringLiteral("Página 2"));
    p->clica(QStringLiteral("Combo_saidaDestino"));
    p->clica(QStringLiteral("LPT1"));
    p->clica(QStringLiteral("Combo_destino"));
    p->clica(QStringLiteral("Impressora Balcao"));
    EXPECT_EQ(p->texto(QStringLiteral("Combo_destino")), QStringLiteral("Impressora Balcao"));
    p->clica(QStringLiteral("Sair"));
    op.semCaixas();

    op.etapa = QStringLiteral("relatório");
    p->menu({QStringLiteral("Relatórios"), QStringLiteral("Clientes por Cidade - Texto")});
    ASSERT_TRUE(p->espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("ativa")).toObject().value(QStringLiteral("nome")).toString() ==
               QLatin1String("PFPreview");
    }));
    op.teclas(QStringLiteral("{F3}"));
    ASSERT_TRUE(p->espera([this](const QJsonObject&) {
        return QFile::exists(impressao + QStringLiteral("/lp-trabalho.bin"));
    }));
    p->esperaSemCaixa(3000);
    EXPECT_EQ(conteudo(impressao + QStringLiteral("/lp-argumentos.txt")).trimmed(),
              QStringLiteral("-o raw -d Balcao"));
    EXPECT_TRUE(conteudo(impressao + QStringLiteral("/lp-trabalho.bin")).contains(QStringLiteral("JOSE DA SILVA")));
    op.teclas(QStringLiteral("{F4}"));
    EXPECT_TRUE(p->espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("ativa")).toObject().value(QStringLiteral("nome")).toString() !=
               QLatin1String("PFPreview");
    }));

    // Nothing asked of the owner needed the settings file, and no box came that the day did not expect.
    EXPECT_TRUE(op.problemas.isEmpty()) << op.problemas.join('\n').toStdString();
    for (const QString& problema : op.problemas)
        EXPECT_FALSE(nomeInterno(problema)) << problema.toStdString();
    EXPECT_TRUE(p->erros().isEmpty()) << p->erros().join('\n').toStdString();
    testsupport::SaiDoPrograma(op);

    // Each coupon carries the counter's fiscal code the first start gave, the credit one too: its payment
    // form was chosen at the closing, after the coupon opened.
    EXPECT_EQ(testsupport::ConsultaDaLoja(
                  raiz, QStringLiteral("SELECT SER_NOTA, CFOP FROM VENDDEVO ORDER BY CONTROLE")),
              (QStringList{QStringLiteral("CF|5.12.0"), QStringLiteral("CF|5.12.0")}));
}

// A settings file the workstation may not write: the start says so, and the first start creates no user
// it could not make privileged; the file stays as it was. Once it may be written, the first start runs as
// on any new shop.
TEST_F(PrimeiraHoraTest, UnwritableSettingsStopTheFirstStartBeforeTheUser) {
    const QString ini = raiz + QStringLiteral("/c/Sistema/valdora.ini");
    QDir().mkpath(QFileInfo(ini).absolutePath());
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; configurado pela loja\n");
    }
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        auto p = inicia();
        // At the start: the key of the day's release codes cannot be kept, and the start says why.
        const QString inicio = mensagem(*p);
        EXPECT_TRUE(inicio.contains(QStringLiteral("Não foi possível gravar o arquivo de configurações")))
            << inicio.toStdString();
        Operador op(*p);
        ASSERT_TRUE(op.foco(QStringLiteral("Edit_razao"), 30000));
        op.teclas(QStringLiteral("Loja{Tab}{Tab}ana{Tab}segredo1{Tab}segredo1{Tab}"));
        p->clica(QStringLiteral("OKBtn"));
        const QString recusa = mensagem(*p);
        EXPECT_TRUE(recusa.contains(QStringLiteral("Não foi possível gravar o arquivo de configurações")))
            << recusa.toStdString();
        // Still on the first start: no user was made. The window is active again once the box has gone,
        // which under load takes a moment.
        const auto ativa = [](const QJsonObject& e) {
            return e.value(QStringLiteral("ativa")).toObject().value(QStringLiteral("nome")).toString();
        };
        p->espera([&](const QJsonObject& e) { return !ativa(e).isEmpty(); });
        EXPECT_EQ(ativa(p->estado()), QStringLiteral("PrimeiroAcesso"));
        p->clica(QStringLiteral("CancelBtn"));
        mensagem(*p);
        p->esperaFim();
    }
    EXPECT_EQ(conteudo(ini), QStringLiteral("; configurado pela loja\n"));

    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    auto p = inicia();
    Operador op(*p);
    // The first start comes again, and this time its user is made and privileged.
    ASSERT_TRUE(testsupport::PrimeiroAcesso(op, QStringLiteral("Loja"), QStringLiteral("ana"),
                                            QStringLiteral("segredo1")));
    EXPECT_TRUE(conteudo(ini).contains(QStringLiteral("UsuariosPrivilegiados=ANA")));

    // No fiscal printer chosen: the counter says in one message where to choose it, and nothing else.
    p->clica(QStringLiteral("Cupom"));
    const QString semImpressora = mensagem(*p);
    EXPECT_TRUE(semImpressora.contains(QStringLiteral("Parâmetros")) &&
                semImpressora.contains(QStringLiteral("Impressora Fiscal")))
        << semImpressora.toStdString();
    EXPECT_FALSE(nomeInterno(semImpressora));
    EXPECT_EQ(mensagem(*p, QStringLiteral("OK"), 1500), QString()) << "a second box";
    op.semCaixas();
    EXPECT_TRUE(op.problemas.isEmpty()) << op.problemas.join('\n').toStdString();
}

// Texts and controls of a new shop's screens: the adjustment that chooses the counter screen says which
// screen each value opens; a masked field clicked in its middle takes what is typed from its start; the
// register's order and the next codes are named as the user calls them; the backup names real folders; the
// calculator's absence is told without a key.
TEST_F(PrimeiraHoraTest, ScreensOfANewShopSpeakTheUsersWords) {
    auto p = inicia();
    Operador op(*p);
    ASSERT_TRUE(testsupport::PrimeiroAcesso(op, QStringLiteral("Loja"), QStringLiteral("ana"),
                                            QStringLiteral("segredo1")));

    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    ASSERT_TRUE(p->espera([](const QJsonObject& s) {
        return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
               QLatin1String("Ajustes do Sistema");
    }));
    QStringList botoes;
    for (const QJsonValue& b :
         p->estado().value(QStringLiteral("modal")).toObject().value(QStringLiteral("botoes")).toArray())
        botoes << b.toObject().value(QStringLiteral("texto")).toString();
    EXPECT_TRUE(botoes.contains(QStringLiteral("Verdadeiro: Cupom Fiscal")));
    EXPECT_TRUE(botoes.contains(QStringLiteral("Falso: Frente de Caixa 1.0")));
    p->clica(QStringLiteral("OK"));
    op.semCaixas();

    p->clica(QStringLiteral("Clientes"));
    ASSERT_TRUE(op.tela(QStringLiteral("TCad_Clientes")));
    EXPECT_EQ(p->texto(QStringLiteral("wwKeyCombo1")), QStringLiteral("Nome"));
    p->clica(QStringLiteral("Incluir"));
    op.teclas(QStringLiteral("1{Enter}"));
    ASSERT_TRUE(op.foco(QStringLiteral("DBEdit_NOME")));
    const struct {
        const char* campo;
        const char* digitado;
        const char* mostrado;
    } mascarados[] = {
        {"DBEdit_CEP", "13010000", "13010-000"},
        {"DBEdit_CGC", "12345678000195", "12.345.678/0001-95"},
    };
    for (const auto& m : mascarados) {
        p->clica(QLatin1String(m.campo)); // in its middle, where a person clicks
        op.teclas(QLatin1String(m.digitado));
        EXPECT_EQ(p->texto(QLatin1String(m.campo)), QLatin1String(m.mostrado)) << m.campo;
    }
    p->clica(QStringLiteral("Cancela"));
    p->clica(QStringLiteral("Sair"));
    op.semCaixas();

    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Cópia de Segurança")});
    ASSERT_TRUE(op.tela(QStringLiteral("FCopia")));
    EXPECT_EQ(p->texto(QStringLiteral("DirectoryListBox2")), QDir(raiz).filePath(QStringLiteral("c")));
    for (const QStringList& linha : p->grade(QStringLiteral("DirectoryListBox1")))
        EXPECT_FALSE(linha.join(' ').contains(QLatin1Char('\\'))) << linha.join(' ').toStdString();
    p->clica(QStringLiteral("Iniciar Cópia"));
    const QString copia = mensagem(*p);
    EXPECT_EQ(copia, QStringLiteral("Cópia de Segurança Efetuada!!!"));
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/c/") + p->texto(QStringLiteral("Edit3")) +
                              QStringLiteral(".bck")));

    bool haCalculadora = false;
    for (const char* c : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-qt",
                          "qalculate-gtk", "speedcrunch", "xcalc"})
        haCalculadora = haCalculadora || !QStandardPaths::findExecutable(QLatin1String(c)).isEmpty();
    if (!haCalculadora) {
        p->menu({QStringLiteral("Utilitários"), QStringLiteral("Calculadora")});
        const QString semCalculadora = mensagem(*p);
        EXPECT_TRUE(semCalculadora.contains(QStringLiteral("calculadora"))) << semCalculadora.toStdString();
        EXPECT_FALSE(nomeInterno(semCalculadora)) << semCalculadora.toStdString();
    }
    op.semCaixas();
    EXPECT_TRUE(op.problemas.isEmpty()) << op.problemas.join('\n').toStdString();
    EXPECT_TRUE(p->erros().isEmpty()) << p->erros().join('\n').toStdString();
}

// A new shop's firm state, fiscal codes and installation settings. The first start leaves the state empty,
// so a purchase from a supplier of the shop's own state is refused, and the refusal says why and where to
// give it; the state typed on the parameters screen, the same code goes through. The first start gave the
// default fiscal codes, which the parameters screen shows and changes; the shop's code in the retail
// network, the labels' line and the label printer's batch are set there and kept in the settings file.
TEST_F(PrimeiraHoraTest, FirmStateFiscalCodesAndInstallationSettingsOnTheParametersScreen) {
    auto p = inicia();
    Operador op(*p);
    op.etapa = QStringLiteral("primeiro acesso");
    ASSERT_TRUE(testsupport::PrimeiroAcesso(op, QStringLiteral("Loja da Ana"), QStringLiteral("ana"),
                                            QStringLiteral("segredo1")));

    // The accounting program's customers arrive before the installation's field maps: the data layer's
    // refusal reaches the owner in Portuguese, never in the engine's English.
    op.etapa = QStringLiteral("importação sem os mapas");
    const QString clientes = raiz + QStringLiteral("/c/ZGA/CLIT.TXT");
    QDir().mkpath(QFileInfo(clientes).absolutePath());
    {
        QFile f(clientes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("000001JOSE DA SILVA\r\n");
    }
    p->menu({QStringLiteral("Cadastros"), QStringLiteral("Fornecedores")});
    const QString importacao = mensagem(*p);
    EXPECT_FALSE(importacao.isEmpty());
    for (const char* ingles : {"does not exist", "Key violation", "Record locked", "Table "})
        EXPECT_FALSE(importacao.contains(QLatin1String(ingles))) << importacao.toStdString();
    QFile::remove(clientes);

    op.etapa = QStringLiteral("cadastros");
    p->menu({QStringLiteral("Cadastros"), QStringLiteral("Fornecedores")});
    ASSERT_TRUE(op.tela(QStringLiteral("Tcad_forn")));
    // The box came up over the opening menu and closed it: the clicks that followed found no menu where
    // the driver looked for one, until the screen was asked for again.
    QStringList erros;
    for (const QString& e : p->erros())
        if (!e.contains(QStringLiteral("menu"))) erros << e;
    ASSERT_TRUE(testsupport::Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME")))
        << op.problemas.join(QStringLiteral("; ")).toStdString()
        << p->erros().join(QStringLiteral("; ")).toStdString();
    op.teclas(QStringLiteral("DISTRIBUIDORA LOCAL"));
    op.preenche(QStringLiteral("DBEdit_UF"), QStringLiteral("SC"));
    testsupport::Grava(op);
    testsupport::SaiDaTela(op, QStringLiteral("Tcad_forn"));
    p->menu({QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Códigos Fiscais")});
    ASSERT_TRUE(op.tela(QStringLiteral("Tcad_cfop")));
    ASSERT_TRUE(testsupport::Incluir(op, QStringLiteral("1102"), QStringLiteral("DBEdit_DESCRICAO")));
    op.teclas(QStringLiteral("COMPRA NO ESTADO"));
    op.clica(QStringLiteral("Controle/Entrada"));
    testsupport::Grava(op);
    testsupport::SaiDaTela(op, QStringLiteral("Tcad_cfop"));

    // A purchase's fiscal code, typed down to the code; true when the code was taken.
    const auto compra = [&](QString* recusa) {
        p->menu({QStringLiteral("Movimentação"), QStringLiteral("Compras")});
        if (!op.tela(QStringLiteral("TCompras"))) return false;
        op.clica(QStringLiteral("Incluir"));
        op.foco(QStringLiteral("Edit_nota"));
        op.teclas(QStringLiteral("123{Enter}{Enter}{Enter}1{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_dtemiss"))) return false;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_dtentra"))) return false;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_cfop"))) return false;
        op.teclas(QStringLiteral("1102{Enter}"));
        *recusa = mensagem(*p, QStringLiteral("OK"), 3000);
        const bool aceito = recusa->isEmpty() && op.foco(QStringLiteral("DBEdit_obser"));
        // The purchase given up, nothing kept.
        op.clica(QStringLiteral("DBEdit_cfop"));
        op.teclas(QStringLiteral("{Home}{Shift+End}{Del}"));
        op.clica(QStringLiteral("bbtn_cancela"));
        op.foco(QStringLiteral("bbtn_incluir"));
        testsupport::SaiDaTela(op, QStringLiteral("TCompras"));
        return aceito;
    };
    op.etapa = QStringLiteral("compra sem a UF da empresa");
    QString recusa;
    EXPECT_FALSE(compra(&recusa));
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Código Fiscal Inválido para este Fornecedor")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("UF da empresa não foi informada")) &&
                recusa.contains(QStringLiteral("Parâmetros da Empresa")))
        << recusa.toStdString();
    EXPECT_FALSE(nomeInterno(recusa)) << recusa.toStdString();

    op.etapa = QStringLiteral("parâmetros");
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    ASSERT_TRUE(op.foco(QStringLiteral("RAZAO_SOCIAL")));
    op.preenche(QStringLiteral("UF"), QStringLiteral("SC"));
    op.preenche(QStringLiteral("Edit_lojaRede"), QStringLiteral("00001234"));
    op.preenche(QStringLiteral("Edit_cabecalhoEtiquetas"), QStringLiteral("LOJA DA ANA 3333-4444"));
    op.clica(QStringLiteral("Grava"));
    p->clica(QStringLiteral("Parâmetros do Sistema"));
    // The codes the first start gave: the counter's at sight and on terms, the returns'; a sale to another
    // state's is the shop's to give.
    const struct {
        const char* campo;
        const char* codigo;
    } dados[] = {{"IMPF_CFOP", "5.12.0"},    {"AvistaRS", "5.12.0"}, {"AprazoRS", "5.12.1"},
                 {"AvistaFORA", ""},         {"AprazoFORA", ""},     {"DevolucaoRS", "1.32.0"},
                 {"DevolucaoFORA", "2.32.0"}};
    for (const auto& d : dados)
        EXPECT_EQ(p->texto(QLatin1String(d.campo)), QLatin1String(d.codigo)) << d.campo;
    op.preenche(QStringLiteral("DevolucaoFORA"), QStringLiteral("{Home}{Shift+End}2.32.1"));
    op.preenche(QStringLiteral("AvistaFORA"), QStringLiteral("6.12.0"));
    p->clica(QStringLiteral("Página 2"));
    const QString lote = raiz + QStringLiteral("/c/EtiquetasBarras.sh");
    op.preenche(QStringLiteral("Edit_imprimeBarras"), lote);
    p->clica(QStringLiteral("Sair"));
    op.semCaixas();

    op.etapa = QStringLiteral("compra com a UF da empresa");
    EXPECT_TRUE(compra(&recusa));
    EXPECT_EQ(recusa, QString());

    // Opened again, the screen shows what was kept.
    op.etapa = QStringLiteral("parâmetros de novo");
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    ASSERT_TRUE(op.foco(QStringLiteral("RAZAO_SOCIAL")));
    EXPECT_EQ(p->texto(QStringLiteral("Edit_lojaRede")), QStringLiteral("00001234"));
    EXPECT_EQ(p->texto(QStringLiteral("Edit_cabecalhoEtiquetas")), QStringLiteral("LOJA DA ANA 3333-4444"));
    p->clica(QStringLiteral("Parâmetros do Sistema"));
    EXPECT_EQ(p->texto(QStringLiteral("DevolucaoFORA")), QStringLiteral("2.32.1"));
    EXPECT_EQ(p->texto(QStringLiteral("AvistaFORA")), QStringLiteral("6.12.0"));
    p->clica(QStringLiteral("Sair"));
    op.semCaixas();
    EXPECT_TRUE(op.problemas.isEmpty()) << op.problemas.join('\n').toStdString();
    erros << p->erros();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    testsupport::SaiDoPrograma(op);

    EXPECT_EQ(testsupport::ConsultaDaLoja(raiz, QStringLiteral("SELECT UF, IMPF_CFOP FROM PARAMETR")),
              QStringList{QStringLiteral("SC|5.12.0")});
    EXPECT_EQ(
        testsupport::ConsultaDaLoja(raiz, QStringLiteral("SELECT AvistaRS, AprazoRS, AvistaFORA, AprazoFORA, "
                                                         "DevolucaoRS, DevolucaoFORA FROM CFOP")),
        QStringList{QStringLiteral("5.12.0|5.12.1|6.12.0||1.32.0|2.32.1")});
    const QString ini = conteudo(raiz + QStringLiteral("/c/Sistema/valdora.ini"));
    EXPECT_TRUE(ini.contains(QStringLiteral("[Tarvino]\nLoja=00001234"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("[Etiquetas]\nCabecalho=LOJA DA ANA 3333-4444")))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("ImprimeBarras=") + lote)) << ini.toStdString();
}

} // namespace
