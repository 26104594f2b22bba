/*
 * Gathers the start-up registration of the barcode, label and file-exchange screens: four forms
 * get their name and factory here, and the other units add their own through their Registra
 * functions.
 */
#include "Intercambio.h"

#include "Exporta_ContasGeral.h"
#include "Exporta_ContasVend.h"
#include "Exporta_ListaPreco.h"
#include "ImporTXT.h"
#include "ImprimeCodigoBarras.h"
#include "Sintegra.h"
#include "RegistroEtiquetas.h"
#include "TelaExportaPalm.h"
#include "TelaExportaTarvino.h"

#include "core/Registry.h"
#include "reports/TabelasTrabalho.h"

namespace exchange {

void RegistraIntercambio() {
    // The receivables by seller's work table, which the per-seller export fills.
    reports::DeclaraTabelasTrabalho();
    // The name is a plain string that nothing ties to the class built, so the two must be changed
    // together. The stated return type gives the four factories one signature, whichever form they
    // create.
    core::RegisterForm(QStringLiteral("TFImprimeCod"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFImprimeCod(owner); });
    core::RegisterForm(QStringLiteral("TExportacaoContasGeral"),
                       [](QWidget* owner) -> vcl::TForm* { return new TExportacaoContasGeral(owner); });
    core::RegisterForm(QStringLiteral("TExportacao_ContasVend"),
                       [](QWidget* owner) -> vcl::TForm* { return new TExportacao_ContasVend(owner); });
    core::RegisterForm(QStringLiteral("TExportacaoListaPrecos"),
                       [](QWidget* owner) -> vcl::TForm* { return new TExportacaoListaPrecos(owner); });
    RegistraImporTXT();
    RegistraSintegra();
    RegistraEtiquetas();
    RegistraExportaTarvino();
    RegistraExportaPalm();
}

} // namespace exchange
