/*
 * Carries the Urano calls to the shared printer ecf_ and turns its results into return codes with
 * retornoUrano. Arguments are converted first, and text that cannot be read is refused before any
 * command is sent. The one state kept between calls is mensagem_: Propaganda fills it, FechaCupom
 * prints it, and opening or cancelling a coupon empties it. Unnamed parameters are accepted and
 * ignored.
 */
#include "EmuladoDll2Efc3.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;
using rtl::Currency;

namespace {

int invalido() {
    return retornoUrano(resultadoDe(Erro::ParametroInvalido));
}

} // namespace

int EmuladoDll2Efc3::InicializaDLL(const QByteArray&) {
    return retornoUrano(ecf_.abrePorta());
}

int EmuladoDll2Efc3::ImprimeCabecalho() {
    // A message left from an earlier coupon would otherwise be printed at the closing of this one.
    mensagem_.clear();
    return retornoUrano(ecf_.abreCupom());
}

int EmuladoDll2Efc3::VendaItem(const QByteArray& codigo, const QByteArray& descricao,
                               const QByteArray& quantidade, const QByteArray& precoUnitario,
                               const QByteArray& aliquota, const QByteArray&, const QByteArray&) {
    ImpressoraEmulada::Item item;
    Currency centavos;
    if (!quantia(quantidade, &item.quantidade) || !quantia(precoUnitario, &centavos)) return invalido();
    // The price comes in cents and may have a fraction: "125,5" becomes 1,255 per unit.
    item.preco = centavos / 100;
    const QByteArray a = aliquota.trimmed();
    // The comparison is with the exact two characters, so "7" is not taken for "07" and goes to
    // the printer as written.
    item.aliquota = a == "07"   ? QStringLiteral("FF")
                    : a == "08" ? QStringLiteral("II")
                    : a == "09" ? QStringLiteral("NN")
                    : a == "10" ? QStringLiteral("SR")
                                : texto(a);
    item.codigo = texto(codigo);
    item.descricao = texto(descricao);
    return retornoUrano(ecf_.vendeItem(item));
}

int EmuladoDll2Efc3::CancelaItem(const QByteArray&, const QByteArray& numeroItem) {
    return retornoUrano(cancelaItem(ecf_, numeroItem));
}

int EmuladoDll2Efc3::CancelaCupom(const QByteArray&, int) {
    mensagem_.clear();
    return retornoUrano(ecf_.cancelaCupom());
}

int EmuladoDll2Efc3::CancelaVenda(const QByteArray&) {
    mensagem_.clear();
    return retornoUrano(ecf_.cancelaCupom());
}

int EmuladoDll2Efc3::AvancaLinhas(const QByteArray& linhas) {
    bool ok = false;
    // toInt gives 0 for text that is no number, so the sign test alone would let "abc" through;
    // ok, set by the same call, catches it. "0" is accepted.
    if (linhas.trimmed().toInt(&ok) < 0 || !ok) return invalido();
    return retornoUrano(ecf_.consulta());
}

int EmuladoDll2Efc3::ajuste(bool acrescimo, const QByteArray& valor) {
    // The text carries no sign, the caller's flag gives the direction; "1050" is read as 10,50.
    const auto v = deDigitos(texto(valor), 2);
    if (!v) return invalido();
    return retornoUrano(ecf_.acrescimoDesconto(acrescimo, false, *v));
}

int EmuladoDll2Efc3::AcrescimoSubtotal(const QByteArray&, const QByteArray&, const QByteArray& valor) {
    return ajuste(true, valor);
}

int EmuladoDll2Efc3::DescontoSubtotal(const QByteArray&, const QByteArray&, const QByteArray& valor) {
    return ajuste(false, valor);
}

int EmuladoDll2Efc3::Pagamento(const QByteArray& codigoForma, const QByteArray& nomeForma,
                               const QByteArray& valor, const QByteArray&) {
    bool ok = false;
    const int codigo = codigoForma.trimmed().toInt(&ok);
    const auto v = deDigitos(texto(valor), 2);
    if (!ok || codigo < 0 || !v) return invalido();
    QString forma = texto(nomeForma).trimmed();
    // Code 0 wins over any name given. With no forms programmed, value(0) yields an empty name
    // instead of reading past the list.
    if (codigo == 0)
        forma = ecf_.formas().value(0);
    else if (forma.isEmpty()) {
        // Codes count from 1 and the list from 0: "02" without a name takes formas()[1]. With
        // three forms "04" is refused here, which keeps the index inside the list; negative codes
        // and 0 were dealt with above.
        if (codigo > ecf_.formas().size()) return retornoUrano(resultadoDe(Erro::FormaNaoProgramada));
        forma = ecf_.formas()[codigo - 1];
    }
    return retornoUrano(ecf_.efetuaPagamento(forma, *v));
}

// The promotional text waits for the closing.
int EmuladoDll2Efc3::Propaganda(const QByteArray&, const QByteArray& texto) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return retornoUrano(r);
    // Replaces any earlier text, it does not add to it. Qualified because the parameter hides the
    // function.
    mensagem_ = emulado::texto(texto);
    return 0;
}

int EmuladoDll2Efc3::FechaCupom(int) {
    const int r = retornoUrano(ecf_.terminaFechamento(mensagem_));
    // Kept when the closing fails, so that a second attempt still prints it.
    if (r == 0) mensagem_.clear();
    return r;
}

int EmuladoDll2Efc3::LeRegistrador(const QByteArray& registrador, QByteArray& valor) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return retornoUrano(r);
    QByteArray resposta;
    // The answer is built in a local, so an unknown register leaves the caller's buffer untouched.
    if (!registradorUrano(ecf_, registrador, &resposta)) return invalido();
    preenche(valor, resposta);
    return 0;
}

int EmuladoDll2Efc3::AbreGaveta() {
    return retornoUrano(ecf_.acionaGaveta());
}

// "0" prints the X reading, "1" the reduction Z.
int EmuladoDll2Efc3::Relatorio_XZ(const QByteArray& tipo) {
    const QByteArray t = tipo.trimmed();
    // Tested beforehand because the choice below would take anything other than "1" for an X
    // reading.
    if (t != "0" && t != "1") return invalido();
    return retornoUrano(t == "1" ? ecf_.reducaoZ() : ecf_.leituraX());
}

int EmuladoDll2Efc3::FinalizaRelatorio(int) {
    return retornoUrano(ecf_.consulta());
}

} // namespace ecf
