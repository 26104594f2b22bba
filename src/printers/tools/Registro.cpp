/*
 * Start-up wiring for the printer tools: it declares the mapa's table, then ties four form names
 * to functions that build each form for a given owner, so no screen is created here.
 */
#include "Registro.h"

#include "AutoMapa.h"
#include "ConfBema.h"
#include "ConfUrano.h"
#include "ImpressoraPrintFast.h"
#include "Mapa.h"

#include "core/Registry.h"

namespace printer_tools {

void RegistraFerramentasImpressora() {
    DeclaraMapaRes();
    // The string is the key the form is asked for by, so it has to match the requested name
    // exactly.
    core::RegisterForm(QStringLiteral("TConfig_Bematech"),
                       [](QWidget* o) -> vcl::TForm* { return new TConfig_Bematech(o); });
    core::RegisterForm(QStringLiteral("TConfig_Urano"),
                       [](QWidget* o) -> vcl::TForm* { return new TConfig_Urano(o); });
    core::RegisterForm(QStringLiteral("TMapaResumo"),
                       [](QWidget* o) -> vcl::TForm* { return new TMapaResumo(o); });
    core::RegisterForm(QStringLiteral("TSelR_MapaResumo"),
                       [](QWidget* o) -> vcl::TForm* { return new TSelR_MapaResumo(o); });
    // The selection screens' text reports print on the text printer component.
    if (!reports::CriaImpressoraTexto(nullptr)) reports::SetFabricaImpressoraTexto(CriaImpressoraPrintFast);
}

} // namespace printer_tools
