// "&Imprime ": an own-series nota gets its number at its first printing (the nota, its items, serial
// numbers, receivables and their payments together), then goes to the text-mode nota printer. A nota that
// has its number prints again as it is.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "EmitirNota.h"
#include "ImpressoesRotinas.h"
#include "ParcelasNota.h"
#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"

#include <QPushButton>

namespace notas {

using namespace vendadevol;

namespace {

// A document already numbered keeps its installment part: "/2" and "000120/2" both become "000122/2".
QString numerado(const QString& numero, const QString& documento) {
    const int barra = documento.indexOf(QLatin1Char('/'));
    return barra < 0 ? numero + documento : numero + documento.mid(barra);
}

} // namespace

void TelaDaNota::observacaoEVolumes(bool observacao, bool volumes) {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& situacoes = *core::T_Inicial->wwtbl_sittrib;
    abre(situacoes);
    abre(*wwtbl_trib);
    qint64 soma = 0;
    {
        SemControles uma({&itens});
        if (editando(itens)) itens.Post();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const QString produto = texto(itens, "COD_PRODUTO");
            soma += rtl::Round(numero(itens, "QUANTIDADE") * 10000);
            if (!observacao || !texto(v, "OBSERV2").isEmpty()) continue;
            const QVariant situacao =
                produto.isEmpty()
                    ? QVariant()
                    : wwtbl_trib->Lookup(QStringLiteral("COD_PROD"), {produto}, QStringLiteral("COD_STRIB"));
            if (situacao.toString().isEmpty()) continue;
            const QString descricao =
                situacoes.Lookup(QStringLiteral("CODIGO"), {situacao}, QStringLiteral("DESCRICAO1"))
                    .toString();
            if (!descricao.isEmpty()) grava(v, "OBSERV2", descricao);
        }
    }
    if (volumes && versaoTrebuco()) grava(v, "NTQUANTID", double(soma) / 10000);
}

void TelaDaNota::numeraItens(const QString& numero, const QString& serie) {
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& series = *wwtbl_grntvenda;
    abre(series);
    // The serial numbers follow their item: no table here stops telling its details.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        grava(itens, "NRO_NOTA", numero);
        grava(itens, "SER_NOTA", serie);
        itens.Post();
        for (series.First(); !series.Eof(); series.Next()) {
            series.Edit();
            grava(series, "NRO_NOTA", numero);
            grava(series, "SER_NOTA", serie);
            series.Post();
        }
    }
}

bool TelaDaNota::serieDeImpressao(const QString& serie, const QString& primeira, const QString& segunda) {
    if (!serie.isEmpty() && (serie == primeira || serie == segunda)) return true;
    vcl::MessageDlg(QStringLiteral("Para Emitir Nota Fiscal, a Série deve ser ") + primeira +
                        QStringLiteral(" ou ") + segunda + QStringLiteral("."),
                    vcl::mtWarning, vcl::mbOK);
    foca(BBtn_ImpNF);
    return false;
}

void TelaDaNota::BBtn_ImpNFClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    QString serie;
    QString contador;
    if (!preparaImpressao(serie, contador)) return;
    // Issued, the receivables go out under the nota's number: they must add up to what it bills.
    if (!parcelasConferemComANota()) return;
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    TotalizaItens = false;
    struct Religa {
        bool& b;
        ~Religa() { b = true; }
    } religa{TotalizaItens};
    bool jaNumerada = false;
    if (!passoInteiro([&] {
            antesDeNumerar(serie);
            if (editando(v)) v.Post();
            if (!texto(v, "NRO_NOTA").isEmpty()) return;
            // Read as stored, under the step's lock: a nota another workstation numbered since this one
            // listed it prints with that number, and no second number is taken.
            if (!impressoes::tabela(QStringLiteral("VENDDEVO.DB"))
                     ->Lookup(QStringLiteral("CONTROLE"), {controle}, QStringLiteral("NRO_NOTA"))
                     .toString()
                     .isEmpty()) {
                jaNumerada = true;
                return;
            }
            const QString numero =
                core::ProximoNumeroNota(*core::T_Inicial->wwtbl_parametros, contador, serie);
            grava(v, "NRO_NOTA", numero);
            v.Post();
            numeraItens(numero, serie);
            numeraTitulos(numero, serie);
            if (editando(v)) v.Post();
        }))
        return;
    // The screen shows the number the nota is printed with.
    if (jaNumerada) v.Refresh();
    imprimeNumerada(controle);
}

bool TVenda_devol::preparaImpressao(QString& serie, QString& contador) {
    bde::Table& v = *wwtbl_venddevol;
    if (recusaCupomCancelado()) return false;
    if (!core::VerificaNivel(m_opcoes.moduloDeImpressao, core::NivelUsuario)) return false;
    const QString serie1 = parametro("SERIE1");
    serie = texto(v, "SER_NOTA");
    if (serie.startsWith(QLatin1String("CF"))) serie = QStringLiteral("M10");
    serie = core::TiraBrancos(serie);
    if (!serieDeImpressao(serie, serie1, parametro("SERIE2"))) return false;
    contador = serie == serie1 ? QStringLiteral("PROX_S1") : QStringLiteral("PROX_S2");
    if (m_opcoes.parcelasNaImpressao && wwTbl_ctasreceber->IsEmpty() &&
        !wwDBLCD_formapagto->text().trimmed().isEmpty())
        btn_geraparcClick();
    return true;
}

void TVenda_devol::antesDeNumerar(const QString& serie) {
    bde::Table& v = *wwtbl_venddevol;
    // A coupon printed as a nota bills what the printer sold.
    if (texto(v, "SER_NOTA").startsWith(QLatin1String("CF"))) itensDoCupomNaNota();
    observacaoEVolumes(m_opcoes.observacaoTributaria, m_opcoes.volumesNaImpressao);
    // Written again at every issue, from the discount as it stands.
    if (m_opcoes.descontoNaObservacao)
        grava(v, "OBSERV3",
              QStringLiteral("Desconto: ") +
                  rtl::FormatFloat(QStringLiteral("###,##0.00"), numero(v, "VL_DESC")));
    if (texto(v, "SER_NOTA") != serie) grava(v, "SER_NOTA", serie);
}

void TVenda_devol::numeraTitulos(const QString& numero, const QString& serie) {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    bde::Table& pagamentos = *wwtbl_parcreceb;
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        grava(r, "NRO_NOTA", numero);
        grava(r, "SER_NOTA", serie);
        grava(r, "DOCUMENTO", numerado(numero, texto(r, "DOCUMENTO")));
        grava(r, "AUXILIAR", texto(v, "AUXILIAR"));
        r.Post();
    }
    abre(pagamentos);
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        pagamentos.Edit();
        grava(pagamentos, "NRO_NOTA", numero);
        grava(pagamentos, "SER_NOTA", serie);
        grava(pagamentos, "DOCUMENTO", numerado(numero, texto(pagamentos, "DOCUMENTO")));
        grava(pagamentos, "RECIBO", numerado(numero, texto(pagamentos, "RECIBO")));
        pagamentos.Post();
    }
    // The at-sight installment's cash movement names it as the receivables now do; a movement the nota did
    // not post (a coupon's own, by the coupon's number) keeps its document.
    documentoNoCaixa(
        v, [&numero](const QString& d) { return d.startsWith(QLatin1Char('/')) ? numerado(numero, d) : d; });
    r.First();
}

void TVenda_devol::imprimeNumerada(int controle) {
    // An edition's layout print reads the nota its owner stands on; unregistered, the issue ends here.
    if (!m_opcoes.impressaoDaEdicao.isEmpty()) {
        QPointer<vcl::TForm> impressao = core::CreateRegisteredForm(m_opcoes.impressaoDaEdicao, this);
        if (!impressao) return;
        impressao->ShowModal();
        delete impressao.data();
        return;
    }
    // The printer, unseen, on this nota.
    auto* impressora = new TFImprimir(this);
    impressora->hide();
    FImprimir = impressora;
    impressora->ImprimeNota(controle);
}

} // namespace notas
