#pragma once
// The component on the emulated printer: a printer of the test's own, recording stand-ins for the libraries
// a test does not put over it, and the component's message boxes answered by a script.
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Gravadas.h"
#include "printers/Impfisc.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

// An item as the screens hand it to the component.
inline printers::TItemCupom itemCupom(const QString& codigo, const QString& descricao,
                                      const QString& aliquota, double quantidade, double preco,
                                      double desconto = 0) {
    printers::TItemCupom i;
    i.Codigo = codigo;
    i.Descricao = descricao;
    i.Aliquota = aliquota;
    i.Quantidade = rtl::Currency::fromDouble(quantidade);
    i.PrecoUnitario = rtl::Currency::fromDouble(preco);
    i.Desconto = rtl::Currency::fromDouble(desconto);
    return i;
}

class ComponenteEmuladoTest : public testsupport::RootTest {
protected:
    static printers::TItemCupom item(const QString& codigo, const QString& descricao, const QString& aliquota,
                                     double quantidade, double preco, double desconto = 0) {
        return itemCupom(codigo, descricao, aliquota, quantidade, preco, desconto);
    }

    testsupport::ScriptedDialogs dialogs;
    ecf::ImpressoraEmulada ecf;
    ecf::BibliotecasGravadas outras;
};
