// "&Imprime ": a nota of the first series or of "SF" without a number gets the next free number of its series
// at its first printing, together with its items, serials, history rows, receivables and their payments, as
// one step; then the nota printer opens on it. A nota that has its number prints again as it is.
#include "VendaCargas.h"

#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "notas/Auto0021Rotinas.h"
#include "notas/ImpressoesRotinas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"

#include <QPushButton>

#include <memory>
#include <vector>

namespace orders {

namespace vd = notas::vendadevol;

namespace {

const char* const kSerieSF = "SF";

// The rows of a nota's receivables or payments, in the order of the numbering: ids taken before any of them
// is changed, since a row that gets its number moves in that order.
std::vector<qint64> linhasDaNota(bde::Table& t, int controle) {
    t.SetIndexFieldNames(QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO"));
    t.SetRange({controle}, {controle});
    std::vector<qint64> ids;
    for (t.First(); !t.Eof(); t.Next())
        ids.push_back(t.CurrentRow().id);
    return ids;
}

} // namespace

bool Tfvendascargas::preparaImpressao(QString& serie, QString& contador) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    for (bde::Table* t : {wwTbl_venditem, wwtbl_trib, f.wwtbl_parametros, f.wwtbl_sittrib, wwtbl_parcreceb})
        vd::abre(*t);
    // The series as the parameters hold them now, whatever another workstation changed.
    vd::refresca(f.wwtbl_parametros);
    if (!core::VerificaNivel(QStringLiteral("AUTO0121"), core::NivelUsuario)) return false;
    const QString serie1 = vd::texto(*f.wwtbl_parametros, "SERIE1");
    serie = core::TiraBrancos(vd::texto(v, "SER_NOTA"));
    if (!serieDeImpressao(serie, serie1, QLatin1String(kSerieSF))) return false;
    contador = serie == serie1 ? QStringLiteral("PROX_S1") : QStringLiteral("PROX_S2");
    return true;
}

void Tfvendascargas::antesDeNumerar(const QString&) {
    observacaoEVolumes(true, true);
    wwTbl_venditem->First();
    editaCabecalho();
}

void Tfvendascargas::imprimeNumerada(int) {
    for (bde::Table* t :
         {wwtbl_venddevol, wwTbl_venditem, wwtbl_grntvenda, wwTbl_ctasreceber, wwtbl_parcreceb})
        vd::refresca(t);
    abreImpressaoNota();
}

// Inside the printing's step: the product history rows, then the receivables and their payments carry the
// number, the receivables' documents numbered in their order.
void Tfvendascargas::numeraTitulos(const QString& numero, const QString& serie) {
    const int controle = wwtbl_venddevol->FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    wwTbl_venditem->First();
    FazHistorico();

    std::unique_ptr<bde::Table> receber = notas::impressoes::tabela(QStringLiteral("CTARECEB.DB"));
    int i = 0;
    for (qint64 id : linhasDaNota(*receber, controle)) {
        if (!receber->GotoRowId(id)) continue;
        receber->Edit();
        vd::grava(*receber, "NRO_NOTA", numero);
        vd::grava(*receber, "SER_NOTA", serie);
        vd::grava(*receber, "DOCUMENTO", numero + QLatin1Char('/') + QString::number(++i));
        receber->Post();
    }
    std::unique_ptr<bde::Table> pagamentos = notas::impressoes::tabela(QStringLiteral("PARCRECE.DB"));
    for (qint64 id : linhasDaNota(*pagamentos, controle)) {
        if (!pagamentos->GotoRowId(id)) continue;
        pagamentos->Edit();
        vd::grava(*pagamentos, "NRO_NOTA", numero);
        vd::grava(*pagamentos, "SER_NOTA", serie);
        vd::grava(*pagamentos, "DOCUMENTO", numero + vd::texto(*pagamentos, "DOCUMENTO"));
        vd::grava(*pagamentos, "RECIBO", numero + vd::texto(*pagamentos, "RECIBO"));
        pagamentos->Post();
    }
}

} // namespace orders
