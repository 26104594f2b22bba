#include "platform/ecf/Gravadas.h"
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray acao() {
    return win::toWestern(QStringLiteral("Ação"));
}

struct ChamadaDeBiblioteca {
    const char* biblioteca;
    std::function<void(ecf::Bibliotecas&)> chama;
    QString esperado;
};

} // namespace

// Each of the fourteen libraries of the set logs into the one recorder, in call order, with texts as the
// Western code page bytes the printer gets (ç = e7, ã = e3), not as UTF-8.
TEST(Bibliotecas, EveryLibraryLogsItsCallWithWesternBytes) {
    const QString a = QStringLiteral("\"A\\xe7\\xe3o\"");
    const std::vector<ChamadaDeBiblioteca> casos = {
        {"BEMAFI32", [](auto& b) { b.bemafi32->Bematech_FI_TerminaFechamentoCupom(acao()); },
         QStringLiteral("Bematech_FI_TerminaFechamentoCupom(%1)").arg(a)},
        {"Mp20fi32", [](auto& b) { b.mp20fi32->FormataTX(acao()); }, QStringLiteral("FormataTX(%1)").arg(a)},
        {"Daruma32", [](auto& b) { b.daruma32->Daruma_FI_RelatorioGerencial(acao()); },
         QStringLiteral("Daruma_FI_RelatorioGerencial(%1)").arg(a)},
        {"Elgin", [](auto& b) { b.elgin->Elgin_Suprimento(QByteArray("1,00"), acao()); },
         QStringLiteral("Elgin_Suprimento(\"1,00\", %1)").arg(a)},
        {"InterfaceEpson", [](auto& b) { b.interfaceEpson->EPSON_Fiscal_Cancelar_Item(acao()); },
         QStringLiteral("EPSON_Fiscal_Cancelar_Item(%1)").arg(a)},
        {"SERSWEDA", [](auto& b) { b.sersweda->Ordinal2(acao()); }, QStringLiteral("Ordinal2(%1)").arg(a)},
        {"dll32phi", [](auto& b) { b.dll32phi->ecfImpLinha(acao()); },
         QStringLiteral("ecfImpLinha(%1)").arg(a)},
        {"dll32phi_nova", [](auto& b) { b.dll32phiNova->ecfFimTransVinc(acao(), QByteArray("00")); },
         QStringLiteral("ecfFimTransVinc(%1, \"00\")").arg(a)},
        {"DLL2EFC3", [](auto& b) { b.dll2efc3->Propaganda(QByteArray("0"), acao()); },
         QStringLiteral("Propaganda(\"0\", %1)").arg(a)},
        {"fs345_32", [](auto& b) { b.fs345_32->DAR_FechaCupom(acao(), QByteArray("1")); },
         QStringLiteral("DAR_FechaCupom(%1, \"1\")").arg(a)},
        {"DllG2", [](auto& b) { b.dllg2->DLLG2_AdicionaParam(0, QByteArray("NomeProduto"), acao(), 7); },
         QStringLiteral("DLLG2_AdicionaParam(0, \"NomeProduto\", %1, 7)").arg(a)},
        {"CONVECF", [](auto& b) { b.convecf->ECF_TerminaFechamentoCupom(acao()); },
         QStringLiteral("ECF_TerminaFechamentoCupom(%1)").arg(a)},
        {"SerialMFD", [](auto& b) { b.serialMFD->ECFWriteSerial(acao(), 4, QByteArray("serial")); },
         QStringLiteral("ECFWriteSerial(%1, 4, \"serial\")").arg(a)},
        {"IMP32", [](auto& b) { b.imp32->MensagemPromocional(QByteArray("0"), acao()); },
         QStringLiteral("MensagemPromocional(\"0\", %1)").arg(a)},
    };
    ecf::BibliotecasGravadas gravadas;
    ecf::Bibliotecas conjunto = gravadas.conjunto();
    QStringList esperado;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.biblioteca);
        caso.chama(conjunto);
        esperado << caso.esperado;
        EXPECT_EQ(gravadas.gravador.chamadas().constLast(), caso.esperado);
    }
    EXPECT_EQ(gravadas.gravador.chamadas(), esperado);
}

// The Elgin set-up sequences carry zero bytes; the log keeps them and the length, so a command cut at its
// first zero would show.
TEST(Bibliotecas, CommandBytesWithZeroArriveWhole) {
    ecf::BibliotecasGravadas gravadas;
    ecf::Bibliotecas b = gravadas.conjunto();
    const QByteArray comando("\x1b-\x00", 3);
    b.elgin->Wind_EnviaComando(comando, int(comando.size()));
    EXPECT_EQ(gravadas.gravador.chamadas(),
              QStringList{QStringLiteral("Wind_EnviaComando(\"\\x1b-\\x00\", 3)")});
    EXPECT_EQ(gravadas.gravador.registro().constFirst().argumentos.constFirst().toByteArray(), comando);
}

// Functions whose result is the reply text (SERSWEDA ordinal 2, the Schalter status reads) answer an empty
// text by default, never the "0" of the numeric default, and the scripted reply when there is one.
TEST(Bibliotecas, TextRepliesAreEmptyUnlessScripted) {
    ecf::BibliotecasGravadas gravadas;
    ecf::Bibliotecas b = gravadas.conjunto();
    gravadas.gravador.padrao(1);
    EXPECT_EQ(b.sersweda->Ordinal2(QByteArray("\x1b.17}")), QByteArray());
    EXPECT_EQ(b.dll32phi->ecfStatusCupom(), QByteArray());

    const QByteArray recusa = win::toWestern(QStringLiteral("x-0000ERRO-OPERAÇÃO"));
    gravadas.gravador.responde(QStringLiteral("Ordinal2"), recusa);
    gravadas.gravador.padrao(QStringLiteral("ecfStatusAliquotas"), QByteArray(" 17,00"));
    EXPECT_EQ(b.sersweda->Ordinal2(QByteArray("\x1b.17}")), recusa);
    EXPECT_EQ(b.sersweda->Ordinal2(QByteArray("\x1b.17}")), QByteArray());
    EXPECT_EQ(b.dll32phi->ecfStatusAliquotas(0), QByteArray(" 17,00"));
    EXPECT_EQ(b.dll32phi->ecfStatusAliquotas(1), QByteArray(" 17,00"));
    EXPECT_EQ(b.sersweda->Ordinal1(1, 5), 1);
}

// A scripted answer beats the function's own default, which beats the default of every function.
TEST(Bibliotecas, ScriptedAnswerThenFunctionDefaultThenGlobalDefault) {
    ecf::BibliotecasGravadas gravadas;
    ecf::Bibliotecas b = gravadas.conjunto();
    ecf::Gravador& g = gravadas.gravador;
    g.padrao(1);
    g.padrao(QStringLiteral("Bematech_FI_AcionaGaveta"), -6);
    g.padrao(QStringLiteral("Bematech_FI_AcionaGaveta"), -5); // a later default replaces the earlier one
    g.responde(QStringLiteral("Bematech_FI_AcionaGaveta"), 0);

    EXPECT_EQ(b.bemafi32->Bematech_FI_AcionaGaveta(), 0);
    EXPECT_EQ(b.bemafi32->Bematech_FI_AcionaGaveta(), -5);
    EXPECT_EQ(b.bemafi32->Bematech_FI_LeituraX(), 1);
}

// Buffers and numbers handed back by reference: the log shows what went in, the caller gets what the
// library wrote; Daruma's status comes back in three integers at once.
TEST(Bibliotecas, ReferenceParametersLogInputAndReturnFilledValues) {
    ecf::BibliotecasGravadas gravadas;
    ecf::Bibliotecas b = gravadas.conjunto();
    ecf::Gravador& g = gravadas.gravador;
    g.preenche(QStringLiteral("Daruma_FI_RetornoImpressora"), 0, 6);
    g.preenche(QStringLiteral("Daruma_FI_RetornoImpressora"), 2, 8);
    g.preenche(QStringLiteral("Bematech_FI_NumeroCupom"), 0, QByteArray("000123"));

    int ack = 0, st1 = 0, st2 = 0;
    b.daruma32->Daruma_FI_RetornoImpressora(ack, st1, st2);
    EXPECT_EQ(ack, 6);
    EXPECT_EQ(st1, 0);
    EXPECT_EQ(st2, 8);

    QByteArray numero(6, ' ');
    b.bemafi32->Bematech_FI_NumeroCupom(numero);
    EXPECT_EQ(numero, QByteArray("000123"));

    EXPECT_EQ(g.chamadas(), (QStringList{QStringLiteral("Daruma_FI_RetornoImpressora(0, 0, 0)"),
                                         QStringLiteral("Bematech_FI_NumeroCupom(\"      \")")}));
}

#define ECF_NUMEROS(X)                                                                                       \
    X(int, Valor, (double valor), (valor))                                                                   \
    X(int, LeValor, (double& valor), (valor))

namespace ecf {
ECF_INTERFACE(Numeros, ECF_NUMEROS)
ECF_GRAVADO(Numeros, ECF_NUMEROS)
} // namespace ecf

// Doubles log with up to 15 significant digits and no trailing zeros, so binary noise (0.1 + 0.2) does not
// reach a call table while a real difference in cents does.
TEST(Gravador, DoublesLogReadablyAndComeBackByReference) {
    struct Caso {
        double valor;
        const char* texto;
    };
    const Caso casos[] = {{12.5, "12.5"},   {0.1 + 0.2, "0.3"}, {1234.56, "1234.56"},
                          {-0.01, "-0.01"}, {100.0, "100"},     {0.0, "0"}};
    ecf::Gravador g;
    ecf::NumerosGravado lib(g);
    for (const Caso& c : casos) {
        lib.Valor(c.valor);
        EXPECT_EQ(g.chamadas().constLast(), QStringLiteral("Valor(%1)").arg(QLatin1String(c.texto)));
    }

    g.preenche(QStringLiteral("LeValor"), 0, 17.25);
    double lido = 1.5;
    lib.LeValor(lido);
    EXPECT_DOUBLE_EQ(lido, 17.25);
    EXPECT_EQ(g.chamadas().constLast(), QStringLiteral("LeValor(1.5)"));
    lib.LeValor(lido); // the fill was used once
    EXPECT_DOUBLE_EQ(lido, 17.25);
}
