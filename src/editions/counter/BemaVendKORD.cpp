#include "BemaVendKORD.h"

#include "ValidaKORD.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

namespace editions {

namespace {

TVenda_balcaoBrisca::Opcoes opcoesKord() {
    TVenda_balcaoBrisca::Opcoes o = TVenda_balcaoBrisca::OpcoesDaFamilia(QStringLiteral("Kord"));
    // The Kord totals: the lines of exactly 2.5 % out of the ICMS, in cents as the coupon printed them.
    o.regrasTotal = core::RegrasTotalizaNota::kord();
    o.regrasTotal.cabecalhoEmCentavos = true;
    o.regrasTotal.semCancelados = true;
    o.regrasTotal.produtosDasLinhas = true;
    return o;
}

} // namespace

TVenda_balcaoKORD::TVenda_balcaoKORD(QWidget* owner)
    : TVenda_balcaoBrisca(owner, QStringLiteral("TVenda_balcaoKORD"), opcoesKord(),
                          {&ValidaKORD::CalculaItem}) {}

void TVenda_balcaoKORD::EditVlrEnter() {
    // Afresh at each price entry: measures typed for an earlier entry do not stay.
    TVenda_balcaoBrisca::EditVlrEnter();
    DescricaoItem = DescricaoProduto;
}

void TVenda_balcaoKORD::DefineNomeItemMedidas(const QString& nome) {
    TVenda_balcaoBrisca::DefineNomeItemMedidas(nome);
    DescricaoItem = nome;
}

void TVenda_balcaoKORD::calculaLinha(bool* tributo) {
    TVenda_balcaoBrisca::calculaLinha(tributo);
    // The printer gets the name cut to its width; the sale keeps it whole.
    wwtbl_venditem->FieldByName(QStringLiteral("DESPROD")).SetAsString(DescricaoItem.left(60));
}

void TVenda_balcaoKORD::comp_aposregistra() {
    TVenda_balcaoBrisca::comp_aposregistra();
    DescricaoItem.clear();
}

void TVenda_balcaoKORD::comp_aposNRegistra() {
    TVenda_balcaoBrisca::comp_aposNRegistra();
    DescricaoItem.clear();
}

} // namespace editions
