#include "platform/ecf/Emulador.h"
#include "support/TestRoot.h"

#include <QFile>

#include <gtest/gtest.h>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladorcompartilhadotest {

using ecf::ImpressoraEmulada;
using rtl::Currency;

namespace {

ImpressoraEmulada::Item item(const char* descricao, const char* aliquota, int reais) {
    ImpressoraEmulada::Item i;
    i.codigo = QStringLiteral("1");
    i.descricao = QString::fromLatin1(descricao);
    i.aliquota = QString::fromLatin1(aliquota);
    i.quantidade = Currency::fromUnits(1);
    i.preco = Currency::fromUnits(reais);
    return i;
}

using EmuladorCompartilhadoTest = testsupport::RootTest;

// Two objects driving one port in turns, as the program and the Yanco program do: each command starts
// from what the other left, so neither writes over the other's work.
TEST_F(EmuladorCompartilhadoTest, TwoObjectsOnOnePortCarryOnEachOthersWork) {
    ImpressoraEmulada a(QStringLiteral("COM2"));
    ImpressoraEmulada b(QStringLiteral("COM2"));
    ASSERT_TRUE(a.abreCupom().ok());
    ASSERT_TRUE(a.vendeItem(item("ARROZ", "01", 10)).ok());
    int numero = 0;
    ASSERT_TRUE(b.vendeItem(item("LEITE", "II", 5), &numero).ok()); // on the coupon a opened
    EXPECT_EQ(numero, 2);
    ASSERT_TRUE(a.efetuaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(15)).ok());
    ASSERT_TRUE(a.terminaFechamento({}).ok());
    ASSERT_TRUE(b.reducaoZ().ok());

    ImpressoraEmulada depois(QStringLiteral("COM2"));
    EXPECT_EQ(depois.coo(), 2);
    EXPECT_EQ(depois.crz(), 1);
    ASSERT_EQ(depois.memoriaFiscal().size(), 1);
    EXPECT_EQ(depois.memoriaFiscal()[0].totais.cupons, 1);
    EXPECT_EQ(depois.memoriaFiscal()[0].totais.vendaBruta, Currency::fromUnits(15));
    EXPECT_EQ(depois.memoriaFiscal()[0].totais.porAliquota.value(QStringLiteral("I1")),
              Currency::fromUnits(5));

    // The getters show what this object last read: sincroniza brings in the other's work.
    EXPECT_EQ(a.crz(), 0);
    EXPECT_TRUE(a.sincroniza());
    EXPECT_EQ(a.crz(), 1);
    EXPECT_FALSE(a.sincroniza());
}

// A state file garbled under a running object: its next command is refused too (another process may have
// written newer counters than this object holds), the garbled file stays where it is with a copy aside,
// and once it is mended the object carries on from what it holds.
TEST_F(EmuladorCompartilhadoTest, GarbledFileUnderARunningObjectIsRefusedUntilMended) {
    ImpressoraEmulada a(QStringLiteral("COM3"));
    ASSERT_TRUE(a.abreCupom().ok());
    QFile f(a.arquivoEstado());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bom = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ garbled");
    f.close();

    EXPECT_EQ(a.vendeItem(item("ARROZ", "01", 10)).erro, ecf::Erro::EstadoIlegivel);
    EXPECT_FALSE(a.erroCarga().isEmpty());
    EXPECT_TRUE(QFile::exists(a.arquivoEstado() + QStringLiteral(".corrompido")));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bom);
    f.close();
    ASSERT_TRUE(a.vendeItem(item("ARROZ", "01", 10)).ok());
    ImpressoraEmulada depois(QStringLiteral("COM3"));
    EXPECT_EQ(depois.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(depois.itens().size(), 1);
}

} // namespace

} // namespace unidade_emuladorcompartilhadotest
