/*
 * Supplies address columns, address fields, edit masks and exit checks to the screens that
 * register people or firms. The widths and the CEP label that differ between screens come in as
 * arguments.
 */
#include "Pessoas.h"

#include "Cadastro.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

namespace masterdata {

std::vector<vcl::GridColumn> ColunasDeEndereco(int larguraBairro) {
    return {{"ENDERECO", QStringLiteral("Endereço"), 40},
            {"BAIRRO", QStringLiteral("Bairro"), larguraBairro},
            {"CIDADE", QStringLiteral("Cidade"), 35},
            {"UF", QStringLiteral("UF"), 2},
            {"CEP", QStringLiteral("CEP"), 9}};
}

std::vector<CampoCadastro> CamposDeEndereco(int larguraBairro, const QString& rotuloCep) {
    return {{QStringLiteral("Endereço"), "ENDERECO", TipoCampo::Texto, 40},
            {QStringLiteral("Bairro"), "BAIRRO", TipoCampo::Texto, larguraBairro},
            {QStringLiteral("Cidade"), "CIDADE", TipoCampo::Texto, 35},
            {QStringLiteral("UF"), "UF", TipoCampo::Texto, 3},
            {rotuloCep, "CEP", TipoCampo::Texto, 10, {}, 1, true}};
}

void MascarasDePessoa(bde::Table& t) {
    const std::pair<const char*, const char*> mascaras[] = {
        {"UF", ">aa"},
        {"CEP", "99999-999"},
        {"CGC", "99.999.999/9999-99;1;_"},
        {"CPF", "999.999.999-99"},
    };
    for (auto [campo, mascara] : mascaras)
        if (bde::Field* f = t.FindField(QLatin1String(campo))) f->EditMask = QLatin1String(mascara);
}

void ConfereDocumentos(TCadastro& tela, bool cpf) {
    // Controle is called right away, so the screen's controls must exist before this runs. The
    // handlers keep a reference to the screen and must not outlive it.
    tela.OnExit(tela.Controle(QStringLiteral("UF")), [&tela] { tela.ConfereUF(QStringLiteral("UF")); });
    tela.OnExit(tela.Controle(QStringLiteral("CGC")), [&tela] { tela.ConfereCGC(QStringLiteral("CGC")); });
    if (cpf)
        tela.OnExit(tela.Controle(QStringLiteral("CPF")),
                    [&tela] { tela.ConfereCPF(QStringLiteral("CPF")); });
}

} // namespace masterdata
