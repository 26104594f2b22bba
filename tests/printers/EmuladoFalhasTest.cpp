// Every fault the emulated printer can be made to have reaches the component as the model's own error, on
// opening a coupon, selling an item and cancelling it, and leaves the printer as it was. The opening faults
// of the MP-20 and Schalter are shown in their own files; here their item sale. On the library models that
// answer with a code (CONVECF, Urano, the older Daruma) and the ST120, the same holds for paying, closing and
// cancelling the coupon, the cash movements, the readings, the drawer and the report lines.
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

// Opening a coupon; selling an item on it; cancelling that item. Then, on a coupon holding that item:
// cancelling the coupon, a discount on the subtotal, a payment, the closing after a whole payment, the
// one-call and the family closings, the Urano payment and its closing after it. Then, with no document: the
// supply, the X reading, the reduction Z, the drawer, a line of a report and the closing of the report after
// its line.
enum class Comando {
    Abre,
    Vende,
    Cancela,
    CancelaCupom,
    Desconto,
    Paga,
    Termina,
    Fecha,
    FechaSweda,
    FechaSchalter,
    FechaElginDaruma,
    PagaUrano,
    EncerraUrano,
    Suprimento,
    LeituraX,
    ReducaoZ,
    Gaveta,
    Linha,
    FechaRelatorio,
};

constexpr int kSemRetorno = INT_MIN;

struct Caso {
    const char* nome;
    printers::TECFModel modelo;
    Comando comando;
    F falha;
    int codigo = 0;               // the printer's own number, for a refusal
    const char* caixa = nullptr;  // the message box the operator reads, whole; none when null
    const char* erro = nullptr;   // what the text OnError gets holds; OnError is not called when null
    int codigoErro = 0;           // ... and its code
    int retorno = kSemRetorno;    // the library's code as the component keeps it (FRetorno)
    const char* caixa2 = nullptr; // a second box after the first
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
    {"ST120AbreTempoEsgotado", printers::teSwedaST120, Comando::Abre, F::TempoEsgotado, 0,
     "Falha na comunicação", nullptr, 0, kSemRetorno, "Erro: "},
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
    // Paying, closing and cancelling the coupon, cash movements and readings, where a refusal read as done
    // would lose or corrupt the sale. CONVECF: 1 is done, anything else only not executed.
    {"ST200DescontoRecusa", printers::teSwedaST200, Comando::Desconto, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"ST200PagaSemPapel", printers::teSwedaST200, Comando::Paga, F::SemPapel, 0, nullptr, nullptr, 0, -27},
    {"ST200TerminaRecusa", printers::teSwedaST200, Comando::Termina, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"ST200FechaForaDeLinha", printers::teSwedaST200, Comando::Fecha, F::ForaDeLinha, 0, nullptr, nullptr, 0,
     -6},
    {"ST200FechaSwedaRecusa", printers::teSwedaST200, Comando::FechaSweda, F::Recusa, 9, nullptr, nullptr, 0,
     -1},
    {"ST200CancelaCupomSemPapel", printers::teSwedaST200, Comando::CancelaCupom, F::SemPapel, 0, nullptr,
     nullptr, 0, -27},
    {"ST200SuprimentoRecusa", printers::teSwedaST200, Comando::Suprimento, F::Recusa, 9, nullptr, nullptr, 0,
     -1},
    {"ST200LeituraXTempoEsgotado", printers::teSwedaST200, Comando::LeituraX, F::TempoEsgotado, 0, nullptr,
     nullptr, 0, 0},
    {"ST200ReducaoZRecusa", printers::teSwedaST200, Comando::ReducaoZ, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"S7000TerminaSemPapel", printers::teSwedaS7000, Comando::Termina, F::SemPapel, 0, nullptr, nullptr, 0,
     -27},
    {"S7000FechaSchalterRecusa", printers::teSwedaS7000, Comando::FechaSchalter, F::Recusa, 9, nullptr,
     nullptr, 0, -1},
    {"S7000CancelaCupomRecusa", printers::teSwedaS7000, Comando::CancelaCupom, F::Recusa, 9},
    {"S7000SuprimentoForaDeLinha", printers::teSwedaS7000, Comando::Suprimento, F::ForaDeLinha, 0, nullptr,
     nullptr, 0, -6},
    {"S7000ReducaoZSemPapel", printers::teSwedaS7000, Comando::ReducaoZ, F::SemPapel, 0, nullptr, nullptr, 0,
     -27},
    // ST120: the closing stops at the first refused step, whose code the exchange shows.
    {"ST120CancelaCupomRecusa", printers::teSwedaST120, Comando::CancelaCupom, F::Recusa, 58, "Erro: 0058"},
    {"ST120FechaSwedaRecusa", printers::teSwedaST120, Comando::FechaSweda, F::Recusa, 58, "Erro: 0058"},
    {"ST120FechaSwedaSemPapel", printers::teSwedaST120, Comando::FechaSweda, F::SemPapel, 0, "Erro: 0125"},
    {"ST120SuprimentoRecusa", printers::teSwedaST120, Comando::Suprimento, F::Recusa, 9, nullptr, nullptr, 0,
     -1},
    {"ST120LeituraXForaDeLinha", printers::teSwedaST120, Comando::LeituraX, F::ForaDeLinha, 0,
     "Erro no envio do comando"},
    {"ST120ReducaoZRecusa", printers::teSwedaST120, Comando::ReducaoZ, F::Recusa, 58, "Erro: 0058"},
    // Urano: the code in the warning box, once: a refused step is not followed by the rest of its sequence.
    {"UranoCancelaCupomRecusa", printers::teUrano, Comando::CancelaCupom, F::Recusa, 77, "Erro! Retorno: 77"},
    {"UranoPagaSemPapel", printers::teUrano, Comando::PagaUrano, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"UranoEncerraRecusa", printers::teUrano, Comando::EncerraUrano, F::Recusa, 77, "Erro! Retorno: 77"},
    {"UranoLeituraXForaDeLinha", printers::teUrano, Comando::LeituraX, F::ForaDeLinha, 0,
     "Erro! Retorno: -1"},
    {"UranoReducaoZRecusa", printers::teUrano, Comando::ReducaoZ, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCDescontoRecusa", printers::teUrano2EFC, Comando::Desconto, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCPagaSemPapel", printers::teUrano2EFC, Comando::Paga, F::SemPapel, 0, "Erro! Retorno: 1"},
    {"Urano2EFCTerminaRecusa", printers::teUrano2EFC, Comando::Termina, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCCancelaCupomForaDeLinha", printers::teUrano2EFC, Comando::CancelaCupom, F::ForaDeLinha, 0,
     "Erro! Retorno: -1"},
    {"Urano2EFCLeituraXRecusa", printers::teUrano2EFC, Comando::LeituraX, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano2EFCReducaoZSemPapel", printers::teUrano2EFC, Comando::ReducaoZ, F::SemPapel, 0,
     "Erro! Retorno: 1"},
    {"Urano1EFCPagaRecusa", printers::teUrano1EFC, Comando::Paga, F::Recusa, 77, "Erro! Retorno: 77"},
    {"Urano1EFCTerminaTempoEsgotado", printers::teUrano1EFC, Comando::Termina, F::TempoEsgotado, 0,
     "Erro! Retorno: -1"},
    {"Urano1EFCCancelaCupomRecusa", printers::teUrano1EFC, Comando::CancelaCupom, F::Recusa, 77,
     "Erro! Retorno: 77"},
    {"Urano1EFCLeituraXSemPapel", printers::teUrano1EFC, Comando::LeituraX, F::SemPapel, 0,
     "Erro! Retorno: 1"},
    {"Urano1EFCReducaoZRecusa", printers::teUrano1EFC, Comando::ReducaoZ, F::Recusa, 77, "Erro! Retorno: 77"},
    // Older Daruma: -1 is a refusal; only the report lines show it, in their own box.
    {"DarumaVendeRecusa", printers::teDaruma, Comando::Vende, F::Recusa, 7},
    {"DarumaVendeSemPapel", printers::teDaruma, Comando::Vende, F::SemPapel},
    {"DarumaCancelaRecusa", printers::teDaruma, Comando::Cancela, F::Recusa, 7},
    {"DarumaCancelaCupomForaDeLinha", printers::teDaruma, Comando::CancelaCupom, F::ForaDeLinha},
    {"DarumaPagaSemPapel", printers::teDaruma, Comando::Paga, F::SemPapel},
    {"DarumaFechaRecusa", printers::teDaruma, Comando::Fecha, F::Recusa, 7},
    {"DarumaFechaElginDarumaRecusa", printers::teDaruma, Comando::FechaElginDaruma, F::Recusa, 7},
    {"DarumaGavetaRecusa", printers::teDaruma, Comando::Gaveta, F::Recusa, 7},
    // The drawer that did not open, on the models whose library says so.
    {"ST200GavetaRecusa", printers::teSwedaST200, Comando::Gaveta, F::Recusa, 9, nullptr, nullptr, 0, -1},
    {"Urano2EFCGavetaRecusa", printers::teUrano2EFC, Comando::Gaveta, F::Recusa, 77, "Erro! Retorno: 77"},
    {"SwedaGavetaForaDeLinha", printers::teSweda, Comando::Gaveta, F::ForaDeLinha, 0, nullptr,
     "ERRO-IMPRESSORA OFF-LINE", 1},
    {"DarumaLeituraXTempoEsgotado", printers::teDaruma, Comando::LeituraX, F::TempoEsgotado},
    {"DarumaReducaoZRecusa", printers::teDaruma, Comando::ReducaoZ, F::Recusa, 7},
    {"DarumaLinhaRecusa", printers::teDaruma, Comando::Linha, F::Recusa, 7, "Erro:7"},
    {"DarumaFechaRelatorioRecusa", printers::teDaruma, Comando::FechaRelatorio, F::Recusa, 12, "Erro:12"},
};

// What the printer keeps that a refused command must not touch.
struct Marca {
    int coo;
    int crz;
    ecf::Documento documento;
    ecf::Fase fase;
    qsizetype itens;
    rtl::Currency pago;
    rtl::Currency vendaBruta;
    rtl::Currency cancelamentos;
    rtl::Currency descontos;
    rtl::Currency suprimento;
    int cupons;
    int cuponsCancelados;
    int gaveta;
    rtl::Currency grandeTotal;
    bool operator==(const Marca&) const = default;
};

Marca marca(const ecf::ImpressoraEmulada& e) {
    const ecf::TotaisDia& t = e.totaisDia();
    return {e.coo(),
            e.crz(),
            e.documento(),
            e.fase(),
            e.itens().size(),
            e.pago(),
            t.vendaBruta,
            t.cancelamentos,
            t.descontos,
            t.suprimento,
            t.cupons,
            t.cuponsCancelados,
            e.acionamentosGaveta(),
            e.grandeTotal()};
}

bool naCupom(Comando c) {
    return c != Comando::Abre && c < Comando::Suprimento;
}

const rtl::Currency kTotal = rtl::Currency::fromUnits(25); // the item sold: 2 x 12,50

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
        case Comando::CancelaCupom:
            prg.CancelaCupom();
            return prg.Executed();
        case Comando::Desconto:
            return prg.IniciaFechamentoCupom(QLatin1Char('d'), 1.0);
        case Comando::Paga:
            // The 1EFC takes the form's code from the text's first two characters.
            return prg.EfetuaFormaPagamento(QStringLiteral("01DINHEIRO"), kTotal);
        case Comando::Termina:
            return prg.TerminaFechamentoCupom(QStringLiteral("OBRIGADO"));
        case Comando::Fecha:
            return prg.FechaCupom(QLatin1Char('a'), QStringLiteral("OBRIGADO"), kTotal, {});
        case Comando::FechaSweda:
            // The ST120 pays by the form's code.
            prg.FechaCupomSweda(QStringLiteral("A"), QStringLiteral("OBRIGADO"), kTotal, {}, {},
                                QStringLiteral("01"));
            return prg.Executed();
        case Comando::FechaSchalter:
            return prg.FechaCupomSchalter(QLatin1Char('a'), QStringLiteral("OBRIGADO"), kTotal, {},
                                          QStringLiteral("DINHEIRO"));
        case Comando::FechaElginDaruma:
            prg.FechaCupomElginDaruma(QStringLiteral("a"), QStringLiteral("OBRIGADO"), kTotal, {},
                                      QStringLiteral("1"));
            return prg.Executed();
        case Comando::PagaUrano:
            prg.PagaCupomUrano(QStringLiteral("-2"), QStringLiteral("DINHEIRO"), kTotal);
            return prg.Executed();
        case Comando::EncerraUrano:
            prg.EncerraDocumentoUrano(QStringLiteral("OBRIGADO"));
            return prg.Executed();
        case Comando::Suprimento:
            return prg.SangriaSuprimento(QStringLiteral("SU"), QStringLiteral("TROCO"),
                                         rtl::Currency::fromUnits(10));
        case Comando::LeituraX:
            prg.LeituraX();
            return prg.Executed();
        case Comando::ReducaoZ:
            return prg.ReducaoZ();
        case Comando::Gaveta:
            return prg.AcionaGaveta(50);
        case Comando::Linha:
            return prg.UsaComprovanteNaoFiscalVinculado(QStringLiteral("LINHA DO RELATORIO"));
        case Comando::FechaRelatorio:
            return prg.FechaComprovanteNaoFiscalVinculado();
        }
        return false;
    }

    // What the command did once the printer is well, against the mark taken before it.
    void confereFeito(Comando c, const Marca& antes) {
        ecf::ImpressoraEmulada& ecf = libs.impressora;
        switch (c) {
        case Comando::Abre:
        case Comando::Vende:
        case Comando::Cancela:
            EXPECT_EQ(ecf.documento(), ecf::Documento::Cupom);
            ASSERT_EQ(ecf.itens().size(), c == Comando::Abre ? 0 : 1);
            if (c == Comando::Cancela) {
                EXPECT_TRUE(ecf.itens()[0].cancelado);
            }
            break;
        case Comando::CancelaCupom:
            EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
            EXPECT_EQ(ecf.totaisDia().cuponsCancelados, antes.cuponsCancelados + 1);
            break;
        case Comando::Desconto:
            EXPECT_EQ(ecf.totalDocumento(), kTotal - rtl::Currency::fromUnits(1));
            break;
        case Comando::Paga:
        case Comando::PagaUrano:
            EXPECT_EQ(ecf.pago(), kTotal);
            break;
        case Comando::Termina:
        case Comando::Fecha:
        case Comando::FechaSweda:
        case Comando::FechaSchalter:
        case Comando::FechaElginDaruma:
        case Comando::EncerraUrano:
            EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
            EXPECT_EQ(ecf.totaisDia().cupons, antes.cupons + 1);
            break;
        case Comando::Suprimento:
            EXPECT_EQ(ecf.totaisDia().suprimento, antes.suprimento + rtl::Currency::fromUnits(10));
            break;
        case Comando::LeituraX:
            EXPECT_EQ(ecf.coo(), antes.coo + 1);
            break;
        case Comando::ReducaoZ:
            EXPECT_EQ(ecf.crz(), antes.crz + 1);
            break;
        case Comando::Gaveta:
            EXPECT_EQ(ecf.acionamentosGaveta(), antes.gaveta + 1);
            break;
        case Comando::Linha:
            EXPECT_EQ(ecf.documento(), ecf::Documento::Gerencial);
            break;
        case Comando::FechaRelatorio:
            EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
            break;
        }
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::BibliotecasEmuladas libs;
    TPrgFisc prg;
    QList<QPair<int, QString>> erros;
};

TEST_P(FalhaPorModelo, ReachesTheComponentAsTheModelsErrorAndChangesNothing) {
    const Caso& c = GetParam();
    ecf::ImpressoraEmulada& ecf = libs.impressora;
    if (naCupom(c.comando)) {
        ASSERT_TRUE(prg.AbreCupom());
    }
    if (naCupom(c.comando) && c.comando != Comando::Vende) {
        ASSERT_TRUE(executa(Comando::Vende));
    }
    if (c.comando == Comando::Termina) {
        ASSERT_TRUE(executa(Comando::Paga));
    }
    if (c.comando == Comando::EncerraUrano) {
        ASSERT_TRUE(executa(Comando::PagaUrano));
    }
    if (c.comando == Comando::FechaRelatorio) {
        ASSERT_TRUE(executa(Comando::Linha));
    }
    ASSERT_TRUE(erros.isEmpty());
    prg.SetExecuted(true); // as the tax-rate read leaves it
    const Marca antes = marca(ecf);

    ecf.simulaFalha(c.falha, c.codigo);
    if (c.caixa) dialogs.answer(QString::fromUtf8(c.caixa), vcl::mrOk);
    if (c.caixa2) dialogs.answer(QString::fromUtf8(c.caixa2), vcl::mrOk);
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
    confereFeito(c.comando, antes);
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
