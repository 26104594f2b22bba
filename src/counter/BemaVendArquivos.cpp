#include "ArquivosDia.h"
#include "BemaVend.h"
#include "BemaVendRotinas.h"
#include "core/Auto0000.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

namespace counter {

void TVenda_balcao::iniciaArquivos() {}

// The sales record of the credit sale being closed. Nothing here may stop the closing: a failure is
// reported and the record waits in the queue for the next one.
void TVenda_balcao::GeraArquivo() {
    QString registro;
    try {
        if (CodigoCliente.isEmpty()) return;
        bde::Table& clientes = *core::T_Inicial->wwtbl_clientes;
        if (!clientes.Active()) clientes.Open();
        const QString codigo =
            clientes.Lookup(QStringLiteral("CODIGO"), {CodigoCliente}, QStringLiteral("CODIGO")).toString();
        if (codigo.isEmpty()) return;
        bde::Table& v = *wwtbl_vendas;
        const QString numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
        wwtbl_ctasreceber->Refresh();
        registro = RegistroVendaDia(codigo, numero, v.FieldByName(QStringLiteral("DT_EMISS")).AsDate(),
                                    v.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat(),
                                    v.FieldByName(QStringLiteral("VENDEDOR")).AsString(),
                                    ParcelasArquivoDia(*wwtbl_ctasreceber, numero));
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // A closing pressed again, or finished after a restart, finds its record written.
    const QDate hoje = win::Clock::today();
    const bool datado = m_opcoes.vendasDoDiaDatado;
    if (LinhaNoArquivoDia(datado ? ArquivoVendasDia(hoje) : ArquivoUltimaVenda(), registro)) return;
    if (const QString erro = GravaVendaDia(registro, hoje, datado); !erro.isEmpty()) {
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
        return;
    }
    if (const QString erro = IniciaProgramaContabil(); !erro.isEmpty())
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
}

// The coupon lines of the sale header's current row: closed ("N") or cancelled ("C").
void TVenda_balcao::GeraECF() {
    GeraCupomDia(*wwtbl_vendas, *wwtbl_venditem, SituacaoCupom);
}

} // namespace counter
