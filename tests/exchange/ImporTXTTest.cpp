// The accounting program's four files read into the registers by "&Cadastros" of the main form, through
// the installation's field maps: what each line stores, which files go afterwards and which stay.
#include "IntercambioFixture.h"

#include "exchange/ImporTXT.h"

#include <QApplication>
#include <QTimer>

namespace {

using namespace intercambiotest;

const QStringList kCamposClientes{"CODIGO", "NOME", "UF", "NUM_DEPEND", "CIDADE", "ICM_IPI"};
const QStringList kCamposFornecedores{"CODIGO", "NOME"};
const QStringList kCamposProdutos{"CODIGO", "NOME", "PRECO_VEND", "ULTM_VENDA"};
const QStringList kCamposTributos{"COD_PROD", "UF", "COD_STRIB", "PERC_ICM", "TRIBUTO"};

const QString kSemQtde = QStringLiteral("É necessário informar o DE e QTDE para executar importação");

struct Caso {
    const char* nome;
    // Maps that differ from the installation's usual ones.
    QMap<QString, QList<LinhaMapa>> mapas;
    // Rows the registers hold before.
    QList<std::pair<QString, QVariantMap>> antes;
    QMap<QString, QStringList> arquivos;
    // The registers afterwards (only those named).
    QMap<QString, QStringList> depois;
    QStringList mensagens;
    QStringList ficam; // files of \ZGA left afterwards
};

std::ostream& operator<<(std::ostream& os, const Caso& c) {
    return os << c.nome;
}

class ImportacaoCasosTest : public IntercambioFixture, public ::testing::WithParamInterface<Caso> {};

const QStringList& camposDe(const QString& tabela) {
    static const QMap<QString, QStringList> campos{{"ACADCLIE", kCamposClientes},
                                                   {"ACADFORN", kCamposFornecedores},
                                                   {"ACADPROD", kCamposProdutos},
                                                   {"APRDTRIB", kCamposTributos}};
    return *campos.find(tabela);
}

TEST_P(ImportacaoCasosTest, CadastrosImportaOsArquivos) {
    const Caso& c = GetParam();
    gravaMapasPadrao();
    for (auto it = c.mapas.begin(); it != c.mapas.end(); ++it)
        gravaMapa(it.key(), it.value());
    for (const auto& [tabela, campos] : c.antes)
        grava(tabela, campos);
    for (auto it = c.arquivos.begin(); it != c.arquivos.end(); ++it)
        gravaArquivo(it.key(), it.value());
    for (const QString& m : c.mensagens)
        dialogs.answer(m, vcl::mrOk);

    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));

    EXPECT_EQ(dialogs.texts(), c.mensagens);
    for (auto it = c.depois.begin(); it != c.depois.end(); ++it)
        EXPECT_EQ(linhasDe(it.key(), camposDe(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(arquivosNaZga(), c.ficam);
    // The import's window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f->findChild<exchange::TImportar_TXT*>());
}

// Lines as the accounting program writes them for the installation's maps.
QString cliente(const QString& codigo, const QString& nome, const QString& uf, const QString& dependentes) {
    return fixa({{codigo, 6}, {nome, 20}, {uf, 2}, {dependentes, 2}, {"S", 1}});
}
QString produto(const QString& codigo, const QString& nome, const QString& preco, const QString& data) {
    return fixa({{codigo, 8}, {nome, 20}, {preco, 9}, {data, 10}});
}
const QString kLinhaJose = cliente("000001", "JOSÉ DA SILVA", "RS", "02");

INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacaoCasosTest,
    ::testing::Values(
        // Mapped fields only: a field the register lacks, one spelled in other letters, a logical field and a
        // row of length 0 are left out; accents read in the Western code page.
        Caso{"insere",
             {},
             {},
             {{"CLIT.TXT", {kLinhaJose}}},
             {{"ACADCLIE", {"000001|JOSÉ DA SILVA|RS|2||"}}},
             {},
             {}},
        // What the map does not name keeps its stored value.
        Caso{"atualiza",
             {},
             {{"ACADCLIE", {{"CODIGO", "000001"}, {"NOME", "ANTIGO"}, {"CIDADE", "BLUMENAU"}}}},
             {{"CLIT.TXT", {kLinhaJose}}},
             {{"ACADCLIE", {"000001|JOSÉ DA SILVA|RS|2|BLUMENAU|"}}},
             {},
             {}},
        // A key with trailing blanks finds the code stored without them, and is stored without them; without
        // its leading zeros it is another code. Prices have two implied decimals, dates are day/month/year.
        Caso{"brancos e zeros da chave",
             {},
             {{"ACADPROD", {{"CODIGO", "000123"}, {"NOME", "ARROZ"}, {"PRECO_VEND", 10.0}}}},
             {{"PROT.TXT",
               {produto("000123", "ARROZ 5KG", "000001250", "15/03/2024"),
                produto("123", "ARROZ 1KG", "000000300", "01/02/2024")}}},
             {{"ACADPROD", {"000123|ARROZ 5KG|12,5|15/03/2024", "123|ARROZ 1KG|3|01/02/2024"}}},
             {},
             {}},
        // A line shorter than a slice stores what is there, or nothing.
        Caso{"linha curta",
             {},
             {},
             {{"FORT.TXT", {"000003ATACADO", "000004"}}},
             {{"ACADFORN", {"000003|ATACADO", "000004|"}}},
             {},
             {}},
        // The tax situation names the tax of the product's state row; 03 leaves it as it was.
        Caso{"cada situação tributária",
             {},
             {{"APRDTRIB", {{"COD_PROD", "000007"}, {"UF", "RS"}, {"TRIBUTO", "Isento"}}}},
             {{"TRIT.TXT",
               {"000001RS001800", "000002RS021200", "000003RS040000", "000004RS050000", "000005RS060000",
                "000006RS030700", "000007RS030700"}}},
             {{"APRDTRIB",
               {"000001|RS|00|18|Tributado", "000002|RS|02|12|Tributado", "000003|RS|04|0|Isento",
                "000004|RS|05|0|Não Incidente", "000005|RS|06|0|Subst. Tributária", "000006|RS|03|7|",
                "000007|RS|03|7|Isento"}}},
             {},
             {}},
        // A map without a length: its warning even with its file absent, and its file stays; the others run.
        Caso{"mapa sem comprimento",
             {{"CMP2_DB", {{"CODIGO", 1, 0}, {"NOME", 7, 0}}}, {"CMP4_DB", {{"COD_PROD", 1, 0}}}},
             {},
             {{"CLIT.TXT", {kLinhaJose}}, {"FORT.TXT", {"000003ATACADO"}}},
             {{"ACADCLIE", {"000001|JOSÉ DA SILVA|RS|2||"}}, {"ACADFORN", {}}},
             {kSemQtde, kSemQtde},
             {"FORT.TXT"}},
        // Only the files there are read; nothing is said of the others.
        Caso{"arquivos ausentes",
             {},
             {},
             {{"TRIT.TXT", {"000001RS001800"}}},
             {{"APRDTRIB", {"000001|RS|00|18|Tributado"}}, {"ACADCLIE", {}}},
             {},
             {}},
        // Without a key row no line can be matched: said before anything is written; every file stays.
        Caso{
            "mapa sem chave",
            {{"CMP1_DB", {{"CODIGO", 2, 5}, {"NOME", 7, 20}}}},
            {},
            {{"CLIT.TXT", {kLinhaJose}},
             {"PROT.TXT", {produto("000123", "ARROZ 5KG", "000001250", "15/03/2024")}}},
            {{"ACADCLIE", {}}, {"ACADPROD", {}}},
            {"Importação de \\ZGA\\CLIT.TXT interrompida na linha 1: \"" + kLinhaJose +
             "\"\nO mapa CMP1_DB não tem a linha do campo chave (DE 1). Dataset not in edit or insert mode."},
            {"CLIT.TXT", "PROT.TXT"}},
        // A key longer than its field is looked up as the field keeps it, and finds that row.
        Caso{"chave maior que o campo",
             {{"CMP2_DB", {{"CODIGO", 1, 8}, {"NOME", 9, 20}}}},
             {{"ACADFORN", {{"CODIGO", "000003"}, {"NOME", "ATACADO"}}}},
             {{"FORT.TXT", {"00000399ATACADO SUL"}}},
             {{"ACADFORN", {"000003|ATACADO SUL"}}},
             {},
             {}},
        // The engine refusing a line (a code taken, when the map's key is the name): the lines before it
        // stay, the message names the line and gives the engine's words, the file stays.
        Caso{"erro do banco",
             {{"CMP2_DB", {{"NOME", 1, 20}, {"CODIGO", 21, 6}}}},
             {{"ACADFORN", {{"CODIGO", "000003"}, {"NOME", "ATACADO"}}}},
             {{"FORT.TXT",
               {fixa({{"OUTRO FORNECEDOR", 20}, {"000009", 6}}),
                fixa({{"DISTRIBUIDORA SUL", 20}, {"000003", 6}})}}},
             {{"ACADFORN", {"000003|ATACADO", "000009|OUTRO FORNECEDOR"}}},
             {"Importação de \\ZGA\\FORT.TXT interrompida na linha 2: \"DISTRIBUIDORA SUL   "
              "000003\"\nRegistro "
              "repetido: já existe um registro com o mesmo código (chave). Use outro código, ou altere o "
              "registro "
              "que já existe."},
             {"FORT.TXT"}},
        // A map row of no length, or starting before the line, is left out: the stored city and state
        // stay, never emptied or read from position 1.
        Caso{"linha do mapa sem comprimento ou posição",
             {{"CMP1_DB", {{"CODIGO", 1, 6}, {"NOME", 7, 20}, {"CIDADE", 32, -5}, {"UF", 0, 2}}},
              {"CMP2_DB", {{"CODIGO", 1, 6}, {"NOME", 7, 20}, {"NOME", -3, 20}}}},
             {{"ACADCLIE", {{"CODIGO", "000001"}, {"UF", "SC"}, {"CIDADE", "BLUMENAU"}}}},
             {{"CLIT.TXT", {kLinhaJose}}, {"FORT.TXT", {"000003ATACADO"}}},
             {{"ACADCLIE", {"000001|JOSÉ DA SILVA|SC||BLUMENAU|"}}, {"ACADFORN", {"000003|ATACADO"}}},
             {},
             {}},
        // A key row of negative length would merge every line into one row: the file imports nothing,
        // the message names the map row, and the files stay.
        Caso{"chave sem comprimento",
             {{"CMP2_DB", {{"CODIGO", 1, -6}, {"NOME", 7, 20}}}},
             {{"ACADFORN", {{"CODIGO", "000003"}, {"NOME", "ATACADO"}}}},
             {{"FORT.TXT", {"000004DISTRIBUIDORA", "000005ATACADO NORTE"}},
              {"PROT.TXT", {produto("000123", "ARROZ 5KG", "000001250", "15/03/2024")}}},
             {{"ACADFORN", {"000003|ATACADO"}}, {"ACADPROD", {}}},
             {"Importação de \\ZGA\\FORT.TXT interrompida:\nA linha do campo chave do mapa CMP2_DB (DB "
              "CODIGO, "
              "DE 1, QTDE -6) não tem comprimento; nada do arquivo foi importado."},
             {"FORT.TXT", "PROT.TXT"}},
        // Blank lines (the file ending in an empty line, a line of spaces) add no row.
        Caso{"linhas em branco",
             {},
             {},
             {{"CLIT.TXT", {kLinhaJose, "      ", "", ""}}, {"FORT.TXT", {"", "000003ATACADO", " "}}},
             {{"ACADCLIE", {"000001|JOSÉ DA SILVA|RS|2||"}}, {"ACADFORN", {"000003|ATACADO"}}},
             {},
             {}},
        // The last line of a key wins; an empty file imports nothing and goes.
        Caso{"última linha e arquivo vazio",
             {},
             {},
             {{"FORT.TXT", {"000003PRIMEIRO", "000003SEGUNDO"}}, {"CLIT.TXT", {}}},
             {{"ACADFORN", {"000003|SEGUNDO"}}, {"ACADCLIE", {}}},
             {},
             {}}),
    [](const ::testing::TestParamInfo<Caso>& i) {
        QString nome = win::removeAccents(QString::fromUtf8(i.param.nome));
        for (QChar& c : nome)
            if (!c.isLetterOrNumber()) c = QLatin1Char('_');
        return nome.toStdString();
    });

class ImportacaoTest : public IntercambioFixture {};

// A slice that does not convert in the third file: the two files before it are in, not one line of the
// third is, the fourth is not read, the message names the file, the line and its text, and every file
// stays for the next run.
TEST_F(ImportacaoTest, LinhaRuimNoTerceiroArquivoGuardaOsArquivos) {
    gravaMapasPadrao();
    gravaArquivo("CLIT.TXT", {kLinhaJose});
    gravaArquivo("FORT.TXT", {"000003ATACADO"});
    const QString ruim = produto("000124", "FEIJAO", "0000ABC00", "15/03/2024");
    gravaArquivo("PROT.TXT", {produto("000123", "ARROZ 5KG", "000001250", "15/03/2024"), ruim});
    gravaArquivo("TRIT.TXT", {"000123RS001800"});
    const QString mensagem = "Importação de \\ZGA\\PROT.TXT interrompida na linha 2: \"" + ruim +
                             "\"\n'0000ABC00' is not a valid floating point value.";
    dialogs.answer(mensagem, vcl::mrOk);

    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));

    EXPECT_EQ(dialogs.texts(), QStringList{mensagem});
    EXPECT_EQ(linhasDe("ACADCLIE", kCamposClientes), QStringList{"000001|JOSÉ DA SILVA|RS|2||"});
    EXPECT_EQ(linhasDe("ACADFORN", kCamposFornecedores), QStringList{"000003|ATACADO"});
    EXPECT_TRUE(linhasDe("ACADPROD", kCamposProdutos).isEmpty());
    EXPECT_TRUE(linhasDe("APRDTRIB", kCamposTributos).isEmpty());
    EXPECT_EQ(arquivosNaZga(), QStringList({"CLIT.TXT", "FORT.TXT", "PROT.TXT", "TRIT.TXT"}));
}

// Without the installation's maps the import says, in Portuguese, that the maps are missing, which one
// and where it looked, and creates nothing; the files stay.
TEST_F(ImportacaoTest, SemOsMapasDaInstalacaoNadaECriado) {
    gravaArquivo("CLIT.TXT", {kLinhaJose});
    const QString mensagem =
        QStringLiteral("Importação de \\ZGA\\CLIT.TXT interrompida:\nOs mapas de campos dos arquivos da "
                       "contabilidade não foram encontrados: falta a tabela CMP1_DB em ") +
        QDir::toNativeSeparators(win::Settings::databaseFile(QStringLiteral("Impexpp"))) +
        QStringLiteral(" (instalada com o sistema; veja o README).");
    dialogs.answer(mensagem, vcl::mrOk);

    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));

    EXPECT_EQ(dialogs.texts(), QStringList{mensagem});
    EXPECT_FALSE(QFileInfo::exists(win::Settings::databaseFile(QStringLiteral("Impexpp"))));
    EXPECT_EQ(arquivosNaZga(), QStringList{"CLIT.TXT"});
}

// A file in UTF-8 with its byte-order mark is refused, never read as the Western code page with every
// field shifted: nothing of it goes in, the message says why, and the file stays.
TEST_F(ImportacaoTest, ArquivoEmUtf8ERecusado) {
    gravaMapasPadrao();
    {
        QDir().mkpath(QFileInfo(caminhoZga("CLIT.TXT")).absolutePath());
        QFile arquivo(caminhoZga("CLIT.TXT"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("\xEF\xBB\xBF" + kLinhaJose.toUtf8() + "\r\n");
    }
    const QString mensagem = QStringLiteral(
        "Importação de \\ZGA\\CLIT.TXT interrompida:\nO arquivo está em UTF-8 (começa com a marca BOM) e a "
        "importação lê somente o código de página Ocidental (Windows-1252); nada dele foi importado.");
    dialogs.answer(mensagem, vcl::mrOk);

    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));

    EXPECT_EQ(dialogs.texts(), QStringList{mensagem});
    EXPECT_TRUE(linhasDe("ACADCLIE", kCamposClientes).isEmpty());
    EXPECT_EQ(arquivosNaZga(), QStringList{"CLIT.TXT"});
}

// A file the accounting program writes again after it was read is kept, with what it wrote; the files
// read whole go.
TEST_F(ImportacaoTest, ArquivoReescritoDuranteAImportacaoFica) {
    gravaMapasPadrao();
    gravaArquivo("CLIT.TXT", {kLinhaJose});
    gravaArquivo("PROT.TXT", {produto("000123", "ARROZ 5KG", "000001250", "15/03/2024")});
    const QStringList novo{cliente("000002", "MARIA SOUZA", "SC", "01")};
    // While the products go in, the customers' file is written again.
    bool reescrito = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* tela = f->findChild<exchange::TImportar_TXT*>();
        if (reescrito || !tela || tela->Edit1->text() != QLatin1String("\\ZGA\\PROT.TXT")) return;
        gravaArquivo("CLIT.TXT", novo);
        reescrito = true;
    });
    vigia.start(0);

    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));

    EXPECT_TRUE(reescrito);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(linhasDe("ACADPROD", {"CODIGO"}), QStringList{"000123"});
    EXPECT_EQ(arquivosNaZga(), QStringList{"CLIT.TXT"});
    EXPECT_EQ(win::readTextLines(caminhoZga("CLIT.TXT")), novo);
}

// With none of the four files the import's screen is never made.
TEST_F(ImportacaoTest, SemArquivosNadaAcontece) {
    int criadas = 0;
    core::RegisterForm(QStringLiteral("TImportar_TXT"), [&criadas](QWidget* owner) {
        ++criadas;
        return new exchange::TImportar_TXT(owner);
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("Item_CadsClick")));
    EXPECT_EQ(criadas, 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
