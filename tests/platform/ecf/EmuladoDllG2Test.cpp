/*
 * Plays a component's commands on an emulated library that takes named parameters first and then a
 * command to run on them. The parameters stay in lib between commands until they are cleared, so
 * what each helper clears, and when, is part of what is tested. Commands act on the shared printer
 * ecf, where the tests read totals, fiscal memory and paper roll. Zero means accepted; other
 * replies are error numbers, or -1 when the printer does not answer.
 */
#include "platform/ecf/EmuladoDllG2.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladodllg2test_ecf {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

Currency r(double v) {
    return Currency::fromDouble(v);
}

class EmuladoDllG2Test : public testsupport::RootTest {
protected:
    QString bobina() const { return win::readTextLines(ecf.arquivoBobina()).join(QLatin1Char('\n')); }
    // An item as the component sends it on this model.
    int vende(const QByteArray& aliquota, const QByteArray& qtd, const QByteArray& preco) {
        // Starts from an empty list, so nothing left by an earlier command reaches this item.
        lib.DLLG2_LimpaParams(0);
        lib.DLLG2_AdicionaParam(0, "CodAliquota", aliquota, 4);
        lib.DLLG2_AdicionaParam(0, "CodProduto", "7890000000001", 7);
        lib.DLLG2_AdicionaParam(0, "NomeProduto", "FEIJAO", 7);
        lib.DLLG2_AdicionaParam(0, "PrecoUnitario", preco, 6);
        lib.DLLG2_AdicionaParam(0, "Quantidade", qtd, 6);
        lib.DLLG2_AdicionaParam(0, "Unidade", "UN", 7);
        return lib.DLLG2_ExecutaComando(0, "VendeItem");
    }
    // Does not clear the list first, unlike the other helpers: the item's parameters, or those of
    // the payment before, are still there when the command runs.
    int paga(const QByteArray& codigo, const QByteArray& nome, const QByteArray& valor) {
        lib.DLLG2_AdicionaParam(0, "CodMeioPagamento", codigo, 4);
        lib.DLLG2_AdicionaParam(0, "NomeMeioPagamento", nome, 7);
        lib.DLLG2_AdicionaParam(0, "Valor", valor, 6);
        return lib.DLLG2_ExecutaComando(0, "PagaCupom");
    }
    int encerra(const QByteArray& texto) {
        lib.DLLG2_LimpaParams(0);
        lib.DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
        lib.DLLG2_AdicionaParam(0, "TextoPromocional", texto, 7);
        // The closing's reply is kept here because the paper feed below is a command of its own,
        // with its own parameters and reply; the caller gets the closing's.
        const int r1 = lib.DLLG2_ExecutaComando(0, "EncerraDocumento");
        lib.DLLG2_LimpaParams(0);
        lib.DLLG2_AdicionaParam(0, "Avanco", "200", 10);
        EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "AvancaPapel"), 0);
        return r1;
    }
    QByteArray coo() {
        lib.DLLG2_LimpaParams(0);
        lib.DLLG2_AdicionaParam(0, "NomeInteiro", "COO", 7);
        // The command only reports success or failure; the number itself is fetched from the reply
        // text by the call after it. EXPECT is used because GoogleTest's ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "LeInteiro"), 0);
        QByteArray retornos;
        lib.DLLG2_ObtemRetornos(0, retornos, 100);
        return retornos.mid(13, 6); // characters 14 to 19
    }

    // Must stay above lib, which is constructed on it.
    ImpressoraEmulada ecf;
    ecf::EmuladoDllG2 lib{ecf};
};

TEST_F(EmuladoDllG2Test, CouponCycleAsTheComponentSendsIt) {
    ASSERT_EQ(lib.DLLG2_IniciaDriver("COM1"), 0);
    lib.DLLG2_LimpaParams(0);
    for (const char* nome : {"EnderecoConsumidor", "IdConsumidor", "NomeConsumidor"})
        lib.DLLG2_AdicionaParam(0, nome, "", 7);
    ASSERT_EQ(lib.DLLG2_ExecutaComando(0, "AbreCupomFiscal"), 0);
    EXPECT_EQ(coo(), "000001");
    EXPECT_EQ(vende("01", "2,00", "12,50"), 0);
    EXPECT_EQ(vende("02", "3,00", "1,99"), 0);
    // A negative code names a fixed tax code instead of a rate slot: this item's 1,5 x 4,00 = 6,00
    // is found under "I1" below.
    EXPECT_EQ(vende("-3", "1,50", "4,00"), 0);
    // The payment is added to the parameters left over from the item: its own names count.
    EXPECT_EQ(paga("1", "Dinheiro", "20,00"), 0);
    // Adds the same three names a second time. The new values must replace the old: were
    // "Dinheiro" still in force, both payments would add up under it.
    EXPECT_EQ(paga("2", "Cheque", "20,00"), 0);
    EXPECT_EQ(encerra("Volte sempre"), 0);
    EXPECT_EQ(ecf.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(ecf.grandeTotal(), r(36.97));
    EXPECT_EQ(ecf.totaisDia().porAliquota.value("I1"), r(6));
    // Due 25,00 + 5,97 + 6,00 = 36,97, paid 40,00: the change of 3,03 comes off the cash, 20,00 -
    // 3,03 = 16,97, although the cheque was the last payment.
    EXPECT_EQ(ecf.totaisDia().porForma.value("Dinheiro"), r(16.97)); // the change in cash
    EXPECT_TRUE(bobina().contains("Volte sempre"));
    EXPECT_EQ(lib.DLLG2_EncerraDriver(0), 0);
}

TEST_F(EmuladoDllG2Test, CancelXAndZAsTheComponentSendsThem) {
    lib.DLLG2_LimpaParams(0);
    ASSERT_EQ(lib.DLLG2_ExecutaComando(0, "AbreCupomFiscal"), 0);
    ASSERT_EQ(vende("-2", "1,00", "5,00"), 0);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "CancelaCupom"), 0);
    EXPECT_EQ(ecf.totaisDia().cancelamentos, r(5));
    lib.DLLG2_LimpaParams(0);
    lib.DLLG2_AdicionaParam(0, "Destino", "I", 7);
    lib.DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "EmiteLeituraX"), 0);
    lib.DLLG2_LimpaParams(0);
    lib.DLLG2_AdicionaParam(0, "Operador", "USUARIO", 7);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "EmiteReducaoZ"), 0);
    lib.DLLG2_AdicionaParam(0, "Avanco", "200", 10);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "AvancaPapel"), 0);
    ASSERT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ecf.memoriaFiscal()[0].totais.cancelamentos, r(5));
    // The cancelled coupon took number 1, the X reading 2 and the Z 3; the cancellation took none
    // of its own.
    EXPECT_EQ(coo(), "000003");
}

// Refusals give the printer's error number, a printer that does not answer -1.
TEST_F(EmuladoDllG2Test, FaultsAndRefusals) {
    EXPECT_EQ(vende("01", "1,00", "1,00"), 10); // no coupon open
    lib.DLLG2_LimpaParams(0);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "ComandoQueNaoExiste"), 11);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "AbreCupomFiscal"), 0);
    // Needs the coupon opened just above; without one the reply would be 10, as in the first
    // check, and not the one for the tax code.
    EXPECT_EQ(vende("09", "1,00", "1,00"), 12);
    EXPECT_EQ(paga("9", "", "1,00"), 13);
    ecf.simulaFalha(ecf::Falha::Recusa, 55, 1);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "CancelaCupom"), 55);
    // With no count given the fault stays on, so both calls below meet it; the refusal above was
    // limited to one call.
    ecf.simulaFalha(ecf::Falha::TempoEsgotado);
    EXPECT_EQ(lib.DLLG2_ExecutaComando(0, "CancelaCupom"), -1);
    EXPECT_EQ(lib.DLLG2_IniciaDriver("COM1"), -1);
}

} // namespace

} // namespace unidade_emuladodllg2test_ecf
