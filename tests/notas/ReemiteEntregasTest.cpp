// The reissue's hand-offs driven by keys on a new shop's data, with the stand-in outside programs
// installed in the program's folder: the NF-e generator chosen by the firm's tax number, the observations
// dialog confirmed, confirmed empty and cancelled, the sale's control number left for the generator, the
// paper print on the customer's forms when no generator is installed; the boleto rows of a nota's
// installments, their nosso números taken once, and two workstations producing boletos at once.
#include "ImpressaoPrevia.h"
#include "ReemiteFixture.h"

#include "notas/EmitirNotaQuilta.h"
#include "notas/IntegracaoBoletos.h"
#include "notas/TelaObsNFE.h"
#include "notas/emitirnotaquilta2.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"
#include "support/Child.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace notastest {

namespace {

QString pastaDoPrograma() {
    return win::programFolder();
}

// The stand-in installed under an outside program's name.
void instala(const QString& nome) {
    QDir().mkpath(pastaDoPrograma());
    const QString destino = pastaDoPrograma() + QLatin1Char('/') + nome;
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDORA_INTEGRACAO), destino)) << nome.toStdString();
}

QString registroDe(const QString& nome) {
    return pastaDoPrograma() + QLatin1Char('/') + nome + QStringLiteral(".registro");
}

// What the program started under `nome` recorded: it runs on its own, so its record is waited for.
QStringList esperaRegistro(const QString& nome) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(registroDe(nome)) && t.elapsed() < 120000)
        QTest::qWait(20);
    bool ok = false;
    const QStringList linhas = win::readTextLines(registroDe(nome), &ok);
    EXPECT_TRUE(ok) << nome.toStdString() << " was not started";
    QFile::remove(registroDe(nome));
    return linhas;
}

QByteArray arquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReemiteEntregasTest : public ReemiteFixture {
protected:
    void SetUp() override {
        ReemiteFixture::SetUp();
        parametros({{"CGC", "11.222.333/0001-81"}});
        // The firm of the second generator: not this one unless a case says so.
        win::Settings::setValue(QStringLiteral("NFe/CnpjGeradorKesto"), QStringLiteral("99.888.777/0001-66"));
    }

    // A nota of the first series with one item and its two observation lines, recorded and opened again.
    void notaRegistrada(const QString& obs2, const QString& obs3, const QString& forma = {},
                        const QString& preco = QStringLiteral("12,5")) {
        abreReemissao();
        notaNova(obs2, obs3, forma, preco);
    }
    void notaNova(const QString& obs2, const QString& obs3, const QString& forma = {},
                  const QString& preco = QStringLiteral("12,5")) {
        inicia("1");
        ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102", {}, forma));
        ASSERT_NO_FATAL_FAILURE(itemReemite("123", "1", preco));
        teclas("{Enter}");
        clicaAba(tela->AbaInferior, 1);
        digitaEm(tela->DBEdit_obser, obs2);
        digitaEm(tela->DBEdit16, obs3);
        clica(tela->bbtn_grava);
        ASSERT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
    }
    // "&Imprime N.F." with the observations dialog scripted.
    void imprime(std::function<void(notas::TFObsNFE&)> dialogo) {
        // Active first: the dialog's script waits for the next turn of the event loop.
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        testsupport::quandoAbrirModal<notas::TFObsNFE>(std::move(dialogo));
        clica(tela->BBtn_ImpNF);
    }
    static QString floatLivre() { return campo("PARAMETR.DB", "SERIE1", "1", "FLOAT_LIVRE"); }
};

} // namespace

// The observations dialog and the generators: the text confirmed goes to SERVICO and ObsNFE.txt (the
// Western code page, every line ended by CR LF); confirmed empty or cancelled, both stay as they were; in
// every case the sale's control number is left in FLOAT_LIVRE, the generator the firm's tax number
// chooses is started (in either of its forms) and the sale is recorded; a generator that is missing is
// reported.
TEST_F(ReemiteEntregasTest, ObservacoesEGeradorDaNFe) {
    instala(QStringLiteral("GerarNFE.exe"));
    instala(QStringLiteral("GerarNFE_KESTO.exe"));
    ASSERT_NO_FATAL_FAILURE(notaRegistrada(QStringLiteral("ICMS DIFERIDO"), QString()));
    const QString controle = cabecalhoReemite("CONTROLE");

    // SERVICO empty: the dialog starts with exactly the two observation lines (the second one empty).
    imprime([](notas::TFObsNFE& d) {
        EXPECT_EQ(d.windowTitle(), "Observações NFe");
        EXPECT_EQ(d.Memo1->toPlainText(), "ICMS DIFERIDO\n");
        d.Memo1->setFocus();
        d.Memo1->selectAll();
        testsupport::typeKeys(d.Memo1, QStringLiteral("ENTREGA NA FAZENDA{Enter}AÇÃO 2"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    QStringList r = esperaRegistro(QStringLiteral("GerarNFE.exe"));
    EXPECT_EQ(r.value(1), "FLOAT_LIVRE=" + controle);
    EXPECT_EQ(r.value(2), "NRO_NOTA=000120");
    EXPECT_EQ(r.value(3), "SER_NOTA=1");
    EXPECT_EQ(r.value(6), "SERVICO=ENTREGA NA FAZENDA\\r\\nAÇÃO 2");
    EXPECT_EQ(r.value(7), "ObsNFE.txt=ENTREGA NA FAZENDA | AÇÃO 2");
    EXPECT_EQ(cabecalhoReemite("SERVICO"), "ENTREGA NA FAZENDA\r\nAÇÃO 2");
    const QByteArray obs("ENTREGA NA FAZENDA\r\nA\xC7\xC3O 2\r\n");
    EXPECT_EQ(arquivo(pastaDoPrograma() + "/ObsNFE.txt"), obs);
    EXPECT_EQ(floatLivre(), controle);
    // Recorded: back on the list.
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "120");

    // Confirmed empty, then cancelled, on the firm of the second generator (in each form of its number):
    // SERVICO and the file stay; FLOAT_LIVRE is written again; that generator starts.
    const struct {
        const char* nome;
        const char* cgc;
        bool confirma;
    } casos[] = {{"confirmed empty", "99.888.777/0001-66", true}, {"cancelled", "99888777000166", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        parametros({{"CGC", QLatin1String(c.cgc)}, {"FLOAT_LIVRE", 0.0}});
        ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
        imprime([&c](notas::TFObsNFE& d) {
            EXPECT_EQ(d.Memo1->toPlainText(), "ENTREGA NA FAZENDA\nAÇÃO 2");
            if (c.confirma) {
                d.Memo1->clear();
                QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
            } else {
                QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
            }
        });
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        r = esperaRegistro(QStringLiteral("GerarNFE_KESTO.exe"));
        EXPECT_EQ(r.value(1), "FLOAT_LIVRE=" + controle);
        EXPECT_FALSE(QFile::exists(registroDe(QStringLiteral("GerarNFE.exe"))));
        EXPECT_EQ(cabecalhoReemite("SERVICO"), "ENTREGA NA FAZENDA\r\nAÇÃO 2");
        EXPECT_EQ(arquivo(pastaDoPrograma() + "/ObsNFE.txt"), obs);
        EXPECT_EQ(floatLivre(), controle);
        EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    }

    // Only the second generator installed and another firm: the first one is what is started, and its
    // absence is reported; the sale is still handed over and recorded; the number is not given again.
    QFile::remove(pastaDoPrograma() + "/GerarNFE.exe");
    parametros({{"CGC", "11.222.333/0001-81"}, {"FLOAT_LIVRE", 0.0}});
    ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
    dialogs.answer("Programa não encontrado: " + pastaDoPrograma() + "/GerarNFE.exe", vcl::mrOk);
    imprime([](notas::TFObsNFE& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); });
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(floatLivre(), controle);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(cabecalhoReemite("NRO_NOTA"), "000120");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "120");
}

// A nota outside the firm's own series is stopped at the series check: no dialog, no number, nothing
// handed over.
TEST_F(ReemiteEntregasTest, SerieDeForaNaoEntrega) {
    instala(QStringLiteral("GerarNFE.exe"));
    abreReemissao();
    inicia("M10", "44");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    ASSERT_NO_FATAL_FAILURE(itemReemite("123", "1", "12,5"));
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
    dialogs.answer("Para Emitir Nota Fiscal, a Série deve ser 1 ou 2.", vcl::mrOk);
    clica(tela->BBtn_ImpNF);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(notas::FObsNFE);
    EXPECT_EQ(floatLivre(), "0");
    EXPECT_EQ(foco(), "BBtn_ImpNF");
}

// No generator installed: the nota prints on paper, on the customer's second form when c:\Sistema\Nota.ini
// exists and on the first otherwise, as each form prints it; nothing is handed over.
TEST_F(ReemiteEntregasTest, SemGeradorImprimeNoFormularioDoCliente) {
    ASSERT_NO_FATAL_FAILURE(notaRegistrada(QStringLiteral("OBS"), QString()));
    const int controle = cabecalhoReemite("CONTROLE").toInt();
    const QString saida = root.path() + QStringLiteral("/saidas/LPT1.prn");
    for (bool ini : {false, true}) {
        SCOPED_TRACE(ini ? "Nota.ini" : "no Nota.ini");
        if (ini) root.touch(QStringLiteral("c/Sistema/Nota.ini"), "LPT1\r\n");
        if (!tela->AbaSuperior->ActivePageIndex()) {
            ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
        }
        const QByteArray impresso = impressoPelaPrevia(
            [ini]() -> printers::TPFPreview* {
                notas::TFImprimir* form =
                    ini ? static_cast<notas::TFImprimir*>(notas::FImprimirQuilta2.data())
                        : notas::FImprimirQuilta.data();
                return form ? form->PrintFast1->PreviewAtual() : nullptr;
            },
            [this] { clica(tela->BBtn_ImpNF); }, saida);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        // The same nota printed by the form itself.
        std::unique_ptr<notas::TFImprimir> proprio(
            ini ? static_cast<notas::TFImprimir*>(new notas::TFImprimirQuilta2)
                : new notas::TFImprimirQuilta);
        const QByteArray esperado = impressoPelaPrevia([&] { return proprio->PrintFast1->PreviewAtual(); },
                                                       [&] { proprio->ImprimeNota(controle); }, saida);
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(impresso, esperado);
        EXPECT_EQ(cabecalhoReemite("NRO_NOTA"), "000120");
        EXPECT_EQ(floatLivre(), "0");
    }
}

// The boletos of a nota of three installments of 123,45: the three refusals first; then the rows as the
// hand-off lays them out (daily interest 0,24, the fine, the protest days), numbered from the bank's next
// nosso número; a second run gives the same numbers and leaves the bank's counter; a private payer and a
// bank without protest; a nota without installments empties the table and starts nothing.
TEST_F(ReemiteEntregasTest, BoletosDaNota) {
    linha(f->wwtbl_Fpagto, {{"CODIGO", "000003"}, {"NOME", "30/60/90"}});
    for (int dias : {30, 60, 90})
        linha(f->tbl_prazos, {{"FPAGTO", "000003"}, {"DIAS", dias}});
    linha(f->wwtbl_bancos, {{"CODIGO", "041"},
                            {"NOME", "BANCO DO ESTADO"},
                            {"AGENCIA", "0123"},
                            {"CTA_CEDENTE", "55667"},
                            {"CONVENIO", 12.0},
                            {"QTD_DIAS_PROTESTO", 5.0},
                            {"NOSSO", 41.0}});
    registro(f->wwtbl_clientes, {{"CODIGO", "000001"},
                                 {"CGC", "12.345.678/0001-90"},
                                 {"CPF", "123.456.789-09"},
                                 {"ENDERECO", "RUA DA PRAIA 10"},
                                 {"BAIRRO", "CENTRO"},
                                 {"CEP", "99010-000"},
                                 {"EMAIL", "joao@exemplo.com"}});
    win::Settings::setValue(QStringLiteral("Programas/DedavorAduzizo"),
                            pastaDoPrograma() + QStringLiteral("/DedavorAduzizo.exe"));
    ASSERT_NO_FATAL_FAILURE(
        notaRegistrada(QStringLiteral("OBS"), QString(), QStringLiteral("000003"), QStringLiteral("370,35")));
    notas::TReemite& r = *re;

    // Not printed yet, no bank, a bank not registered.
    dialogs.answer("Nota Fiscal Não foi Impressa!", vcl::mrOk);
    clica(r.BitBtn4);
    digitaEm(tela->DBEdit10, "777");
    dialogs.answer("Banco Não Selecionado!", vcl::mrOk);
    clica(r.BitBtn4);
    digitaEm(tela->wwDBLookupComboDlg1, "999");
    dialogs.answer("Banco Não Cadastrado!", vcl::mrOk);
    clica(r.BitBtn4);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"SEQUENCIA"}).isEmpty());

    digitaEm(tela->wwDBLookupComboDlg1, "041");
    clicaAba(tela->AbaInferior, 3);
    clica(tela->btn_geraparc);
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(abreNotaNaPagina(0));
    instala(QStringLiteral("DedavorAduzizo.exe"));
    const QStringList campos{"SEQUENCIA",    "BANCO",      "AGENCIA",        "DIGITO_AGENCIA", "NUMERO_CONTA",
                             "DIGITO_CONTA", "DOCUMENTO",  "CARTEIRA",       "CONVENIO",       "NOSSO_NRO",
                             "VALOR",        "VALOR_MORA", "VALOR_DESCONTO", "VENCIMENTO",     "NOME_SACADO",
                             "CPF_CNPJ",     "F_J",        "ENDERECO",       "BAIRRO",         "CIDADE",
                             "UF",           "CEP",        "EMAIL",          "NOME_EMPRESA",   "CNPJ_EMPRESA",
                             "TIPO"};
    const QStringList empresa{
        "1|041|0123|1|55667||777/1|||41|123,45|0,24|0|14/04/2024|JOAO DA SILVA|12345678000190|J|RUA DA PRAIA "
        "10|"
        "CENTRO|PASSO FUNDO|RS|99010-000|joao@exemplo.com|AGROPECUARIA BOA SAFRA|11.222.333/0001-81|B",
        "2|041|0123|1|55667||777/2|||42|123,45|0,24|0|14/05/2024|JOAO DA SILVA|12345678000190|J|RUA DA PRAIA "
        "10|"
        "CENTRO|PASSO FUNDO|RS|99010-000|joao@exemplo.com|AGROPECUARIA BOA SAFRA|11.222.333/0001-81|B",
        "3|041|0123|1|55667||777/3|||43|123,45|0,24|0|13/06/2024|JOAO DA SILVA|12345678000190|J|RUA DA PRAIA "
        "10|"
        "CENTRO|PASSO FUNDO|RS|99010-000|joao@exemplo.com|AGROPECUARIA BOA SAFRA|11.222.333/0001-81|B"};
    const QString instrucoes = "APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ 0,24\r\n"
                               "APÓS VENCIMENTO COBRAR MULTA DE  2,00%\r\n"
                               "PROTESTAR CASO IMPAGO 05 DIAS DO VENCIMENTO";
    auto boletos = [&] {
        return linhas(QStringLiteral("IntegracaoBoletos.DB"), campos, "SEQUENCIA", QLatin1Char('|'));
    };
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        clica(r.BitBtn4);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(boletos(), empresa);
        EXPECT_EQ(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"INSTRUCOES"}), QStringList(3, instrucoes));
        EXPECT_EQ(
            linhas(QStringLiteral("CTARECEB.DB"), {"DOCUMENTO", "NOSSO_NRO"}, QStringLiteral("DOCUMENTO")),
            (QStringList{"777/1 41", "777/2 42", "777/3 43"}));
        EXPECT_EQ(campo("ACADBANC.DB", "CODIGO", "041", "NOSSO"), "44");
        const QStringList visto = esperaRegistro(QStringLiteral("DedavorAduzizo.exe"));
        EXPECT_EQ(visto.size(), 4);
        EXPECT_TRUE(visto.value(1).startsWith("SEQUENCIA=1;TIPO=B;BANCO=041;DOCUMENTO=777/1;NOSSO_NRO=41;"))
            << visto.value(1).toStdString();
    }

    // A private payer (the CGC's mask left blank) and a bank that does not protest; the program missing is
    // reported.
    registro(f->wwtbl_clientes, {{"CODIGO", "000001"}, {"CGC", "  .   .   /    -"}});
    registro(f->wwtbl_bancos, {{"CODIGO", "041"}, {"QTD_DIAS_PROTESTO", 0.0}});
    QFile::remove(pastaDoPrograma() + "/DedavorAduzizo.exe");
    dialogs.answer("Programa não encontrado: " + pastaDoPrograma() + "/DedavorAduzizo.exe", vcl::mrOk);
    clica(r.BitBtn4);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"CPF_CNPJ", "F_J", "NOSSO_NRO"}, "SEQUENCIA"),
              (QStringList{"12345678909 F 41", "12345678909 F 42", "12345678909 F 43"}));
    EXPECT_EQ(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"INSTRUCOES"}).value(0),
              "APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ 0,24\r\nAPÓS VENCIMENTO COBRAR MULTA DE  2,00%");

    // A nota without installments: the table emptied, nothing started (the missing program is not
    // reported again).
    clica(tela->bbtn_grava);
    ASSERT_NO_FATAL_FAILURE(notaNova(QStringLiteral("OBS"), QString()));
    digitaEm(tela->DBEdit10, "778");
    digitaEm(tela->wwDBLookupComboDlg1, "041");
    clica(r.BitBtn4);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"SEQUENCIA"}).isEmpty());
    EXPECT_EQ(campo("ACADBANC.DB", "CODIGO", "041", "NOSSO"), "44");
}

// The late charge of the instructions: a table of values, the third decimal dropped rather than rounded.
TEST(InstrucoesBoleto, MoraDiariaSemATerceiraCasa) {
    const struct {
        double valor;
        const char* mora;
    } casos[] = {{123.45, "0,24"}, {100.0, "0,20"}, {1234.56, "2,46"}, {0.0, "0,00"}, {5000.0, "10,00"}};
    for (const auto& c : casos) {
        QString mora;
        const QStringList l = notas::InstrucoesBoleto(c.valor, 0, &mora);
        EXPECT_EQ(mora, c.mora) << c.valor;
        EXPECT_EQ(l.value(0), QStringLiteral("APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ ") + c.mora);
    }
}

// A bank whose next nosso número is empty: its first title gets an empty number and the bank stores 1, so
// the next title gets 1 (kept as the collection hand-off gives it).
TEST_F(ReemiteEntregasTest, BancoSemNossoNumero) {
    linha(f->wwtbl_bancos, {{"CODIGO", "104"}, {"NOME", "CAIXA"}});
    for (int p = 1; p <= 2; ++p)
        linha(f->tbl_ctareceb, {{"CONTROLE", 7},
                                {"DOCUMENTO", "000050/" + QString::number(p)},
                                {"COD_CLIENTE", "000001"},
                                {"VALOR", 10.0}});
    bde::Table titulos;
    titulos.SetDatabaseName(QStringLiteral("KALMIRO"));
    titulos.SetTableName(QStringLiteral("CTARECEB.DB"));
    titulos.SetIndexFieldNames(QStringLiteral("DOCUMENTO"));
    titulos.Open();
    EXPECT_EQ(notas::GeraBoletos(titulos, QStringLiteral("104")), 2);
    EXPECT_EQ(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"DOCUMENTO", "NOSSO_NRO"}, "SEQUENCIA"),
              (QStringList{"000050/1 ", "000050/2 1"}));
    EXPECT_EQ(campo("ACADBANC.DB", "CODIGO", "104", "NOSSO"), "2");
}

namespace {

// A workstation producing the boletos of every nota with a number, one after another, in the order given
// (ascending or descending control numbers).
VALDORA_CHILD(reemite_boletos) {
    const bool descendo = args.value(0) == QLatin1String("desc");
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    notas::RegistraNotas();
    QPointer<notas::TReemite> tela =
        qobject_cast<notas::TReemite*>(core::CreateRegisteredForm(QStringLiteral("TReemite"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    QList<int> controles;
    for (int c = 1; c <= 10; ++c)
        controles << c;
    if (descendo) std::reverse(controles.begin(), controles.end());
    for (int c : controles) {
        // The nota opened from the list, its boletos made, recorded back to the list.
        tela->wwtbl_venddevol->Refresh();
        if (!tela->wwtbl_venddevol->Locate(QStringLiteral("CONTROLE"), {c})) return 6;
        QTest::mouseDClick(tela->wwDBGrid1->viewport(), Qt::LeftButton, {},
                           tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
        if (tela->AbaSuperior->ActivePageIndex() != 1) return 7;
        QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
        QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
        if (falhas) break;
        if (tela->AbaSuperior->ActivePageIndex() != 0) return 8;
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
}

class ReemiteBoletosEstacoesTest : public ReemiteFixture {};

} // namespace

// Two workstations produce the boletos of the same ten notas of two installments at once, in opposite
// orders: each installment gets one nosso número, no number is given twice, and the bank's counter moved by
// exactly twenty.
TEST_F(ReemiteBoletosEstacoesTest, DuasEstacoesNuncaRepetemONossoNumero) {
    linha(f->wwtbl_bancos, {{"CODIGO", "041"}, {"NOME", "BANCO DO ESTADO"}, {"NOSSO", 100.0}});
    for (int c = 1; c <= 10; ++c) {
        const QString numero = QString::number(c).rightJustified(6, QLatin1Char('0'));
        linha(f->tbl_venddevo, {{"CONTROLE", c},
                                {"NRO_NOTA", numero},
                                {"SER_NOTA", "1"},
                                {"COD_CLIENTE", "000001"},
                                {"MOEDA", "041"},
                                {"TOT_NOTA", 20.0}});
        // What the nota bills: recording it totals its items again.
        poe("VENDITEM.DB", {{"CONTROLE", c},
                            {"SEQ_PRODUTO", 1},
                            {"COD_PRODUTO", "000123"},
                            {"QUANTIDADE", 1.0},
                            {"VL_UNITARIO", 20.0},
                            {"VL_TOTAL", 20.0}});
        for (int p = 1; p <= 2; ++p)
            linha(f->tbl_ctareceb, {{"CONTROLE", c},
                                    {"DOCUMENTO", numero + "/" + QString::number(p)},
                                    {"COD_CLIENTE", "000001"},
                                    {"VALOR", 10.0},
                                    {"VENCTO", QDate(2024, 4, 15).addMonths(p - 1)}});
    }
    // The remittance program: one that starts and ends at once.
    win::Settings::setValue(QStringLiteral("Programas/DedavorAduzizo"), QStringLiteral("/bin/true"));
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("reemite_boletos"), {"asc"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("reemite_boletos"), {"desc"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList numeros = linhas(QStringLiteral("CTARECEB.DB"), {"NOSSO_NRO"});
    EXPECT_EQ(numeros.size(), 20);
    QSet<QString> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), 20);
    for (int n = 100; n < 120; ++n)
        EXPECT_TRUE(distintos.contains(QString::number(n))) << n;
    EXPECT_EQ(campo("ACADBANC.DB", "CODIGO", "041", "NOSSO"), "120");
}

} // namespace notastest
