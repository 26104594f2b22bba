// Every fault the emulated printer can be made to have reaches the component as the model's own error, on
// opening a coupon, selling an item and cancelling it, and leaves the printer as it was. The opening faults
// of the MP-20 and Schalter are shown in their own files; here their item sale.
#include "EmuladoFixture.h"
#include "ImpfiscInspecao.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <climits>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladofalhastest {

using printers::TPrgFisc;
using F = ecf::Falha;

namespace {

// Opening a coupon; selling an item on it; cancelling that item.
enum class Comando { Abre, Vende, Cancela };

constexpr int kSemRetorno = INT_MIN;

struct Caso {
    const char* nome;
    printers::TECFModel modelo;
    Comando comando;
    F falha;
    int codigo = 0;              // the printer's own number, for a refusal
    const char* caixa = nullptr; // the message box the operator reads, whole; none when null
    const char* erro = nullptr;  // what the text OnError gets holds; OnError is not called when null
    int codigoErro = 0;          // ... and its code
    int retorno = kSemRetorno;   // the library's code as the component keeps it (FRetorno)
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

const Caso casos[] = {
    // MP-20: the status line reaches OnError with the table's index.
    {"MP20VendeSemPapel", printers::teBematech, Comando::Vende, F::SemPapel, 0, nullptr, "Fim de papel!", 4},
    {"MP20VendeRecusa", printers::teBematech, Comando::Vende, F::Recusa, 42, nullptr,
     "Comando nao executado!(NAK)", 19},
    // Schalter: the coupon begins with the first item, so the item meets what the opening did not.
    {"SchalterVendeSemPapel", printers::teSchalterSP, Comando::Vende, F::SemPapel, 0,
     "81:Papel próximo do fim"},
    {"SchalterVendeRecusa", printers::teSchalterSP, Comando::Vende, F::Recusa, 100,
     "100:Impressora em período de venda"},
    // MP-2100: the library's code becomes the table's text; the codes without one are only not executed.
    {"MP2100AbreSemPapel", printers::teBematech2100, Comando::Abre, F::SemPapel, 0, nullptr, nullptr, 0, -27},
    {"MP2100AbreForaDeLinha", printers::teBematech2100, Comando::Abre, F::ForaDeLinha, 0,
     "Impressora Desligada ou Desconectada", nullptr, 0, -6},
    {"MP2100AbreRecusa", printers::teBematech2100, Comando::Abre, F::Recusa, 9,
     "Erro de Execução na Função. Verifique!", nullptr, 0, -1},
    {"MP2100AbrePortaNaoAbre", printers::teBematech2100, Comando::Abre, F::PortaNaoAbre, 0,
     "Erro ao Abrir a Porta de Comunicação", nullptr, 0, -5},
    {"MP2100AbreTempoEsgotado", printers::teBematech2100, Comando::Abre, F::TempoEsgotado, 0, nullptr,
     nullptr, 0, 0},
    {"MP2100VendeSemPapel", printers::teBematech2100, Comando::Vende, F::SemPapel, 0, nullptr, nullptr, 0,
     -27},
    {"MP2100VendeRecusa", printers::teBematech2100, Comando::Vende, F::Recusa, 9,
     "Erro de Execução na Função. Verifique!", nullptr, 0, -1},
    // Older Sweda: the refusal's text from the reply, with code 1.
    {"SwedaAbreRecusa", printers::teSweda, Comando::Abre, F::Recusa, 7, nullptr, "ERRO-COMANDO RECUSADO", 1},
    {"SwedaVendeSemPapel", printers::teSweda, Comando::Vende, F::SemPapel, 0, nullptr, "ERRO-FIM DE PAPEL",
     1},
    {"SwedaVendeRecusa", printers::teSweda, Comando::Vende, F::Recusa, 7, nullptr, "ERRO-COMANDO RECUSADO",
     1},
    // ST120: the exchange shows the return code of the refusing packet, or that nothing could be sent.
    {"ST120AbreRecusa", printers::teSwedaST120, Comando::Abre, F::Recusa, 58, "Erro: 0058"},
    {"ST120AbreForaDeLinha", printers::teSwedaST120, Comando::Abre, F::ForaDeLinha, 0,
     "Erro no envio do comando"},
    {"ST120AbrePortaNaoAbre", printers::teSwedaST120, Comando::Abre, F::PortaNaoAbre, 0,
     "Erro no envio do comando"},
    {"ST120AbreTempoEsgotado", printers::teSwedaST120, Comando::Abre, F::TempoEsgotado, 0, "Erro: "},
    {"ST120VendeSemPapel", printers::teSwedaST120, Comando::Vende, F::SemPapel, 0, "Erro: 0125"},
    {"ST120VendeRecusa", printers::teSwedaST120, Comando::Vende, F::Recusa, 58, "Erro: 0058"},
    // CONVECF (ST200, S7000): the library's code in FRetorno, and not executed.
    {"ST200AbreForaDeLinha", printers::teSwedaST200, Comando::Abre, F::ForaDeLinha, 0, nullptr, nullptr, 0,
     -6},
    {"ST200AbreRecusa", printers::teSwedaST200, Comando::Abre, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"ST200AbrePortaNaoAbre", printers::teSwedaST200, Comando::Abre, F::PortaNaoAbre, 0, nullptr, nullptr, 0,
     -5},
    {"ST200AbreTempoEsgotado", printers::teSwedaST200, Comando::Abre, F::TempoEsgotado, 0, nullptr, nullptr,
     0, 0},
    {"ST200VendeSemPapel", printers::teSwedaST200, Comando::Vende, F::SemPapel, 0, nullptr, nullptr, 0, -27},
    {"ST200VendeRecusa", printers::teSwedaST200, Comando::Vende, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"S7000AbreSemPapel", printers::teSwedaS7000, Comando::Abre, F::SemPapel, 0, nullptr, nullptr, 0, -27},
    {"S7000VendeForaDeLinha", printers::teSwedaS7000, Comando::Vende, F::ForaDeLinha, 0, nullptr, nullptr, 0,
     -6},
    {"S7000VendeTempoEsgotado", printers::teSwedaS7000, Comando::Vende, F::TempoEsgotado, 0, nullptr, nullptr,
     0, 0},
    // Epson: the function's name, the field error and the command's result; the name alone when the
    // printer cannot even be asked its state.
    {"EpsonAbreForaDeLinha", printers::teEpson, Comando::Abre, F::ForaDeLinha, 0, "EPSON_Fiscal_Abrir_Cupom"},
    {"EpsonAbreRecusa", printers::teEpson, Comando::Abre, F::Recusa, 0x0E14,
     "EPSON_Fiscal_Abrir_Cupom\nCampos sem erro.\nItens em excesso"},
    {"EpsonAbrePortaNaoAbre", printers::teEpson, Comando::Abre, F::PortaNaoAbre, 0,
     "EPSON_Fiscal_Abrir_Cupom"},
    {"EpsonAbreTempoEsgotado", printers::teEpson, Comando::Abre, F::TempoEsgotado, 0,
     "EPSON_Fiscal_Abrir_Cupom"},
    {"EpsonVendeSemPapel", printers::teEpson, Comando::Vende, F::SemPapel, 0,
     "EPSON_Fiscal_Vender_Item\nCampos sem erro.\nFalta de papel"},
    {"EpsonVendeRecusa", printers::teEpson, Comando::Vende, F::Recusa, 0x0520,
     "EPSON_Fiscal_Vender_Item\nCampos sem erro.\nIdentificação da alíquota não cadastrada"},
    {"EpsonVendeTempoEsgotado", printers::teEpson, Comando::Vende, F::TempoEsgotado, 0,
     "EPSON_Fiscal_Vender_Item"},
    // Urano: the library's return code in the warning box; -1 when the printer did not answer.
    {"UranoAbreSemPapel", printers::teUrano, Comando::Abre, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"UranoAbreRecusa", printers::teUrano, Comando::Abre, F::Recusa, 77, "Erro! Retorno: 77"},
    {"UranoAbreForaDeLinha", printers::teUrano, Comando::Abre, F::ForaDeLinha, 0, "Erro! Retorno: -1"},
    {"UranoAbrePortaNaoAbre", printers::teUrano, Comando::Abre, F::PortaNaoAbre, 0, "Erro! Retorno: -1"},
    {"UranoAbreTempoEsgotado", printers::teUrano, Comando::Abre, F::TempoEsgotado, 0, "Erro! Retorno: -1"},
    {"UranoVendeSemPapel", printers::teUrano, Comando::Vende, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"UranoVendeRecusa", printers::teUrano, Comando::Vende, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCAbreSemPapel", printers::teUrano2EFC, Comando::Abre, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"Urano2EFCAbreRecusa", printers::teUrano2EFC, Comando::Abre, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCAbreForaDeLinha", printers::teUrano2EFC, Comando::Abre, F::ForaDeLinha, 0,
     "Erro! Retorno: -1"},
    {"Urano2EFCVendeSemPapel", printers::teUrano2EFC, Comando::Vende, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"Urano2EFCVendePortaNaoAbre", printers::teUrano2EFC, Comando::Vende, F::PortaNaoAbre, 0,
     "Erro! Retorno: -1"},
    {"Urano2EFCVendeTempoEsgotado", printers::teUrano2EFC, Comando::Vende, F::TempoEsgotado, 0,
     "Erro! Retorno: -1"},
    {"Urano1EFCAbreTempoEsgotado", printers::teUrano1EFC, Comando::Abre, F::TempoEsgotado, 0,
     "Erro! Retorno: -1"},
    {"Urano1EFCVendeRecusa", printers::teUrano1EFC, Comando::Vende, F::Recusa, 77, "Erro! Retorno: 77"},
    // The item cancellation, where a refusal read as done would drop from the sale an item the printer kept.
    {"ST120CancelaRecusa", printers::teSwedaST120, Comando::Cancela, F::Recusa, 58, "Erro: 0058"},
    {"ST200CancelaRecusa", printers::teSwedaST200, Comando::Cancela, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"S7000CancelaSemPapel", printers::teSwedaS7000, Comando::Cancela, F::SemPapel, 0, nullptr, nullptr, 0,
     -27},
    {"Urano2EFCCancelaRecusa", printers::teUrano2EFC, Comando::Cancela, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano1EFCCancelaForaDeLinha", printers::teUrano1EFC, Comando::Cancela, F::ForaDeLinha, 0,
     "Erro! Retorno: -1"},
    {"MP2100CancelaRecusa", printers::teBematech2100, Comando::Cancela, F::Recusa, 9,
     "Erro de Execução na Função. Verifique!", nullptr, 0, -1},
    {"EpsonCancelaSemPapel", printers::teEpson, Comando::Cancela, F::SemPapel, 0,
     "EPSON_Fiscal_Cancelar_Item\nCampos sem erro.\nFalta de papel"},
};

// What the printer keeps that a refused command must not touch.
struct Marca {
    int coo;
    ecf::Documento documento;
    qsizetype itens;
    rtl::Currency vendaBruta;
    rtl::Currency cancelamentos;
    rtl::Currency grandeTotal;
    bool operator==(const Marca&) const = default;
};

Marca marca(const ecf::ImpressoraEmulada& e) {
    return {e.coo(),
            e.documento(),
            e.itens().size(),
            e.totaisDia().vendaBruta,
            e.totaisDia().cancelamentos,
            e.grandeTotal()};
}

class FalhaPorModelo : public testsupport::RootTest, public ::testing::WithParamInterface<Caso> {
protected:
    FalhaPorModelo() : prg(libs.conjunto()) {
        prg.SetECFModel(GetParam().modelo);
        prg.OnError = [this](int codigo, const QString& texto) { erros << qMakePair(codigo, texto); };
        // As the coupon screen does when shown.
        prg.IniciaDriver(0);
        prg.AbrePortaSerial(0);
    }

    bool executa(Comando c) {
        switch (c) {
        case Comando::Abre:
            return prg.AbreCupom();
        case Comando::Vende:
            return prg.VendeItem(itemCupom(QStringLiteral("7891000100103"), QStringLiteral("ARROZ 5KG"),
                                           QStringLiteral("01"), 2, 12.5),
                                 printers::fdvalor, 2);
        case Comando::Cancela:
            return prg.CancelaItem(1);
        }
        return false;
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

TEST_P(FalhaPorModelo, ReachesTheComponentAsTheModelsErrorAndChangesNothing) {
    const Caso& c = GetParam();
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    if (c.comando != Comando::Abre) {
        ASSERT_TRUE(prg.AbreCupom());
    }
    if (c.comando == Comando::Cancela) {
        ASSERT_TRUE(executa(Comando::Vende));
    }
    ASSERT_TRUE(erros.isEmpty());
    prg.SetExecuted(true); // as the tax-rate read leaves it
    const Marca antes = marca(ecf);

    ecf.simulaFalha(c.falha, c.codigo);
    if (c.caixa) dialogs.answer(QString::fromUtf8(c.caixa), vcl::mrOk);
    executa(c.comando);
    ecf.limpaFalha();

    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(dialogs.pending(), 0) << "the model's message box was not shown";
    if (c.erro) {
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(erros[0].first, c.codigoErro);
        EXPECT_TRUE(erros[0].second.contains(QString::fromUtf8(c.erro))) << erros[0].second.toStdString();
    } else {
        EXPECT_TRUE(erros.isEmpty()) << erros.value(0).second.toStdString();
    }
    if (c.retorno != kSemRetorno) {
        EXPECT_EQ(printers::TPrgFiscInspecao(prg).FRetorno(), c.retorno);
    }
    EXPECT_TRUE(marca(ecf) == antes);

    // Nothing was left half-done: once the printer is well the same command goes through. A printer that
    // begins the coupon with its first item (Schalter) is asked to open it again.
    prg.SetExecuted(true);
    if (c.comando == Comando::Vende && ecf.documento() == ecf::Documento::Nenhum) {
        ASSERT_TRUE(prg.AbreCupom());
    }
    executa(c.comando);
    EXPECT_TRUE(prg.Executed());
    EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
    ASSERT_EQ(ecf.itens().size(), c.comando == Comando::Abre ? 0 : 1);
    if (c.comando == Comando::Cancela) {
        EXPECT_TRUE(ecf.itens()[0].cancelado);
    }
}

INSTANTIATE_TEST_SUITE_P(Falhas, FalhaPorModelo, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// A refused item on the older Sweda is not followed by its discount: the discount would land on the item
// sold before it.
TEST(FalhaSwedaTest, RefusedItemSendsNoDiscount) {
    testsupport::TestRoot root;
    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg(libs.conjunto());
    prg.SetECFModel(printers::teSweda);
    prg.AbrePortaSerial(0);
    ASSERT_TRUE(prg.AbreCupom());
    ASSERT_TRUE(prg.VendeItem(itemCupom("7891000100103", "ARROZ 5KG", "01", 2, 12.5), printers::fdvalor, 2));
    libs.impressora.simulaFalha(F::Recusa, 7, 1);
    EXPECT_FALSE(prg.VendeItem(itemCupom("7891000200200", "SABAO", "02", 1, 3, 0.5), printers::fdvalor, 2));
    ASSERT_EQ(libs.impressora.itens().size(), 1);
    EXPECT_EQ(libs.impressora.itens()[0].desconto, rtl::Currency());
}

} // namespace

} // namespace unidade_emuladofalhastest
