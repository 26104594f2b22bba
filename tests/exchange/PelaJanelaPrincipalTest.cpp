// The real program on a new shop set up through its registers, driven through its windows: the accounting
// program's files read when the "Cadastros" menu opens and when a coupon is opened with "C/ Acesso
// Estoque" on, then the month's Sintegra file written from the coupon just sold.
#include "IntercambioFixture.h"

#include "support/DadosDaLoja.h"
#include "support/Loja.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlRecord>

namespace {

using namespace intercambiotest;
using testsupport::Balcao;
using testsupport::Operador;
using testsupport::Programa;

const QString kUsuario = QStringLiteral("CAIXA");
const QString kSenha = QStringLiteral("1234");

// A look at the shop's data file while the program runs.
QStringList consulta(const QString& raiz, const QString& sql) {
    const QString conexao = QStringLiteral("consulta-loja");
    QStringList linhas;
    {
        QSqlDatabase db = testsupport::AbreDadosDaLoja(raiz, conexao, false);
        EXPECT_TRUE(db.isOpen());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(testsupport::SqlDaLoja(db, sql))) << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            linhas << v.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    return linhas;
}

bool existe(const QString& raiz, const QString& zga) {
    return QFileInfo::exists(raiz + QStringLiteral("/c/ZGA/") + zga);
}

class PelaJanelaPrincipalTest : public testsupport::RootTest {};

TEST_F(PelaJanelaPrincipalTest, ImportaPelosCadastrosEPeloCupomEGeraOSintegra) {
    const QString raiz = root.path();
    QDir().mkpath(raiz + QStringLiteral("/c/Sistema"));
    {
        QFile ini(raiz + QStringLiteral("/c/Sistema/valdora.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Acesso]\nUsuariosPrivilegiados=" + kUsuario.toLatin1() + "\n");
    }
    // The installation's maps, kept beside the data as the installer leaves them.
    gravaMapasPadrao();
    QStringList problemas;
    const auto programa = [&] {
        auto p =
            std::make_unique<Programa>(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), raiz);
        QString erro;
        if (!p->inicia(&erro)) problemas << erro;
        return p;
    };
    {
        auto p = programa();
        Operador op(*p);
        op.etapa = QStringLiteral("loja nova");
        if (testsupport::PrimeiroAcesso(op, QStringLiteral("LOJA MODELO LTDA"), kUsuario, kSenha)) {
            testsupport::CadastraLoja(op);
            testsupport::EscolheImpressora(op, QStringLiteral("Bematech 2100"));
            // The counter reads the accounting files when a coupon opens.
            op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
            // "C/ Acesso Estoque", by its field: its caption holds a slash.
            op.clica(QStringLiteral("Estoque/Verdadeiro"));
            op.clica(QStringLiteral("OK"));
            op.semCaixas();
            testsupport::SaiDoPrograma(op);
        }
        problemas << op.problemas << p->erros();
    }
    ASSERT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();
    // Nothing was read while there was nothing to read.
    EXPECT_EQ(consulta(raiz, "SELECT COUNT(*) FROM ACADCLIE"), QStringList{"1"});

    auto p = programa();
    Operador op(*p);
    op.pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
    testsupport::Entra(op, kUsuario, kSenha);

    // "Cadastros": a new customer, and the customer the shop registered renamed.
    op.etapa = QStringLiteral("cadastros");
    gravaArquivo("CLIT.TXT", {fixa({{"000001", 6}, {"JOSÉ DA SILVA", 20}, {"SC", 2}, {"00", 2}}),
                              fixa({{"000002", 6}, {"MARIA SOUZA", 20}, {"RS", 2}, {"01", 2}})});
    // The menu drops down once the files are read; it is closed again without a choice.
    p->menu({QStringLiteral("Cadastros")});
    p->espera([&](const QJsonObject& e) {
        return !existe(raiz, "CLIT.TXT") && e.contains(QStringLiteral("popup"));
    });
    op.teclas(QStringLiteral("{Esc}"));
    op.semCaixas();
    EXPECT_EQ(consulta(raiz, "SELECT CODIGO, NOME, UF FROM ACADCLIE ORDER BY CODIGO"),
              QStringList({"000001|JOSÉ DA SILVA|SC", "000002|MARIA SOUZA|RS"}));
    EXPECT_FALSE(existe(raiz, "CLIT.TXT"));

    // A coupon opened: the rice's new price is read first and offered for the item.
    op.etapa = QStringLiteral("cupom");
    gravaArquivo("PROT.TXT",
                 {fixa({{"000123", 8}, {"ARROZ 5KG TIPO 1", 20}, {"000003000", 9}, {"01/03/2024", 10}})});
    Balcao balcao(op);
    QString cupom;
    if (balcao.abreTela() && balcao.abreCupom()) {
        EXPECT_FALSE(existe(raiz, "PROT.TXT"));
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        cupom = balcao.cupomNaTela().right(6);
        balcao.fecha({.pago = QStringLiteral("30")});
        balcao.sai();
    }
    EXPECT_EQ(consulta(raiz, "SELECT NOME, PRECO_VEND FROM ACADPROD WHERE CODIGO = '000123'"),
              QStringList{"ARROZ 5KG TIPO 1|30"});
    EXPECT_EQ(consulta(raiz, "SELECT VL_UNITARIO FROM VENDITEM WHERE COD_PRODUTO = '000123'"),
              QStringList{"30"});

    // The month's Sintegra file: the coupon, with no customer.
    op.etapa = QStringLiteral("sintegra");
    const QDate hoje = QDate::currentDate();
    const QString dia = hoje.toString(QStringLiteral("ddMMyyyy"));
    const QString nome =
        QStringLiteral("ICMS") + hoje.toString(QStringLiteral("MMyy")) + QStringLiteral(".txt");
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Arquivos SINTEGRA")});
    if (op.foco(QStringLiteral("DataI"))) {
        op.teclas(dia + QStringLiteral("{Enter}") + dia +
                  QStringLiteral("{Enter}RUA DAS FLORES{Enter}10{Enter}"));
        if (!op.pastaFotos.isEmpty()) p->foto(op.pastaFotos + QStringLiteral("/sintegra.png"));
        op.clica(QStringLiteral("Gerar"));
        op.caixa(QStringLiteral("Arquivo ") + nome + QStringLiteral(" - Gerado com Sucesso"));
        if (!op.pastaFotos.isEmpty()) p->foto(op.pastaFotos + QStringLiteral("/sintegra-gerado.png"));
        op.clica(QStringLiteral("Sair"));
        op.semCaixas();
    }
    const QStringList registros = win::readTextLines(raiz + QStringLiteral("/c/Sistema/") + nome);
    ASSERT_EQ(registros.size(), 4) << (op.problemas + p->erros()).join('\n').toStdString();
    const QString r50 = registros.at(2);
    EXPECT_EQ(r50.size(), 126);
    EXPECT_EQ(r50.left(2), "50");
    EXPECT_EQ(r50.mid(30, 8), hoje.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(r50.mid(42, 3), "CF ");
    EXPECT_EQ(r50.mid(47, 6), cupom);
    EXPECT_EQ(r50.mid(56, 13), "0000000003000");
    EXPECT_EQ(registros.at(3).mid(30, 20), "50000000019900000004");

    testsupport::SaiDoPrograma(op);
    EXPECT_TRUE(op.problemas.isEmpty()) << op.problemas.join('\n').toStdString();
    EXPECT_TRUE(p->erros().isEmpty()) << p->erros().join('\n').toStdString();
}

} // namespace
