/*
 * Turns the text arguments of the IMP32 calls into typed values and hands them to the
 * ImpressoraEmulada it refers to, whose results go back through retornoUrano. Amounts and numbers
 * that cannot be read are refused here as ParametroInvalido, before the printer is asked to act on
 * them. Between calls the object keeps two things: the closing message, which waits for
 * FinalizaVenda, and the kind of reading chosen in IniciaXZ, which FinalizaXZ needs before it
 * prints. Whether a command fits the document now open is left to the printer to judge.
 */
#include "EmuladoImp32.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"

#include <QDate>

namespace ecf {

using namespace emulado;
using rtl::Currency;

namespace {

// "1250" becomes 12.50. Digits that cannot be read give an empty optional, which callers must test
// before they use the value.
std::optional<Currency> centavos(const QByteArray& digitos) {
    return deDigitos(texto(digitos), 2);
}

QDate data(const QByteArray& texto) {
    const QString t = QString::fromLatin1(texto.trimmed());
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Qt reads a two-digit year as 19yy, so years before 1950 move on a century: "05/03/24" is
        // first 1924, then 2024, while "05/03/98" stays 1998. A four-digit year never comes
        // through here and is kept as written.
        if (d.isValid() && d.year() < 1950) d = d.addYears(100);
    }
    return d;
}

} // namespace

EmuladoImp32::EmuladoImp32(ImpressoraEmulada& ecf) : ecf_(ecf) {}

EmuladoImp32::~EmuladoImp32() = default;

// The library opens the port it is told: the printer there is the one that answers.
int EmuladoImp32::IniciaImpressora(const QByteArray& porta) {
    const QString nome = texto(porta).trimmed().toUpper();
    // " com2 " selects COM2. A name that does not start with COM leaves the current port selected,
    // and that one is opened.
    if (nome.startsWith(QLatin1String("COM"))) ecf_.trocaPorta(nome);
    return retornoUrano(ecf_.abrePorta());
}

int EmuladoImp32::FinalizaImpressora() {
    return retornoUrano(ecf_.fechaPorta());
}

int EmuladoImp32::ImprimeCabecalho() {
    // A message left by a coupon that was never closed must not be printed on this one.
    mensagem_.clear();
    return retornoUrano(ecf_.abreCupom());
}

int EmuladoImp32::VendaItem(const QByteArray& codigo, const QByteArray& descricao,
                            const QByteArray& quantidade, const QByteArray& precoUnitario,
                            const QByteArray& aliquota, const QByteArray&, const QByteArray&) {
    ImpressoraEmulada::Item item;
    const auto preco = centavos(precoUnitario);
    // The two numbers follow different rules: the price is plain digits in cents, the quantity is
    // text with its own decimal mark. Either one unreadable stops the sale before the printer sees
    // the item.
    if (!preco || !quantia(quantidade, &item.quantidade))
        return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    item.codigo = texto(codigo);
    item.descricao = texto(descricao);
    item.aliquota = texto(aliquota);
    item.preco = *preco;
    return retornoUrano(ecf_.vendeItem(item));
}

int EmuladoImp32::ajuste(bool acrescimo, const QByteArray& valor) {
    const auto v = centavos(valor);
    if (!v) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    // The second argument false marks the value as an amount, not a percentage.
    return retornoUrano(ecf_.acrescimoDesconto(acrescimo, false, *v));
}

// The sale screen gives its closing discount here: it is taken off the subtotal.
int EmuladoImp32::DescontoItem(const QByteArray&, const QByteArray&, const QByteArray& valor) {
    return ajuste(false, valor);
}

int EmuladoImp32::AcrescSubTotal(const QByteArray&, const QByteArray&, const QByteArray& valor) {
    return ajuste(true, valor);
}

int EmuladoImp32::Pagamento(const QByteArray& formaPagamento, const QByteArray& valor) {
    const auto v = centavos(valor);
    if (!v) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    return retornoUrano(ecf_.efetuaPagamento(texto(formaPagamento), *v));
}

int EmuladoImp32::MensagemPromocional(const QByteArray&, const QByteArray& mensagem) {
    // Nothing is printed yet, so the query is what lets a printer that cannot answer be reported
    // now; the message kept before then stays as it was.
    if (Resultado r = ecf_.consulta(); !r.ok()) return retornoUrano(r);
    mensagem_ = texto(mensagem);
    return 0;
}

int EmuladoImp32::FinalizaVenda(const QByteArray&, const QByteArray&) {
    const int r = retornoUrano(ecf_.terminaFechamento(mensagem_));
    // After a refused closing the message is kept, so FinalizaVenda can be called again and still
    // print it.
    if (r == 0) mensagem_.clear();
    return r;
}

// The open coupon, or the last one.
int EmuladoImp32::CancelaCupom(const QByteArray&) {
    mensagem_.clear();
    return retornoUrano(ecf_.cancelaCupom());
}

// A non-fiscal receipt here is a management report: free lines, no amounts.
int EmuladoImp32::IniciaCupomNFiscal() {
    return retornoUrano(ecf_.abreGerencial({}));
}

int EmuladoImp32::ImprimeLinhaNFiscal(const QByteArray& texto) {
    // The parameter hides the conversion function of the same name, hence the qualified call.
    return retornoUrano(ecf_.imprimeLinha(emulado::texto(texto)));
}

int EmuladoImp32::FimCupomNFiscal() {
    return retornoUrano(ecf_.fechaRelatorio());
}

// A reading is asked in two steps; the second one prints it.
int EmuladoImp32::IniciaXZ(const QByteArray& tipo) {
    const QByteArray t = tipo.trimmed();
    if (t != "0" && t != "1") return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    if (Resultado r = ecf_.consulta(); !r.ok()) return retornoUrano(r);
    // A second IniciaXZ before FinalizaXZ simply replaces the kind of reading asked for.
    xzIniciado_ = true;
    tipoXZ_ = t;
    return 0;
}

int EmuladoImp32::FinalizaXZ(const QByteArray& tipo) {
    if (!xzIniciado_) return retornoUrano(resultadoDe(Erro::EstadoInvalido));
    // The X reading's closing text may be anything (the screen passes an empty edit); "1" ends a Z.
    if (tipoXZ_ == "1" && tipo.trimmed() != "1") return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    // Cleared before the printer is called: a reading it refuses must be asked for again from
    // IniciaXZ. The refusals above leave the request pending.
    xzIniciado_ = false;
    return retornoUrano(tipoXZ_ == "1" ? ecf_.reducaoZ() : ecf_.leituraX());
}

// A rate of a given slot: "03" and "1700" (hundredths, four digits).
int EmuladoImp32::CarregaTabAliq(const QByteArray& indice, const QByteArray& aliquota) {
    bool ok = false;
    const int posicao = indice.trimmed().toInt(&ok);
    const auto taxa = deDigitos(texto(aliquota), 2);
    if (!ok || !taxa) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    return retornoUrano(ecf_.programaAliquotaEm(posicao, *taxa, false));
}

int EmuladoImp32::LeituraMemFiscal(const QByteArray& tipo, const QByteArray& dataInicial,
                                   const QByteArray& dataFinal, const QByteArray& reducaoInicial,
                                   const QByteArray& reducaoFinal) {
    const QByteArray t = tipo.trimmed();
    // With "0" only the dates count and the reduction numbers are not even parsed; with "1" it is
    // the other way round.
    if (t == "0") return retornoUrano(ecf_.leituraMemoriaFiscal(data(dataInicial), data(dataFinal)));
    bool ok1 = false;
    bool ok2 = false;
    const int de = reducaoInicial.trimmed().toInt(&ok1);
    const int ate = reducaoFinal.trimmed().toInt(&ok2);
    if (t != "1" || !ok1 || !ok2) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    return retornoUrano(ecf_.leituraMemoriaFiscal(de, ate));
}

// Mode "1" enters daylight saving, "2" leaves it; the clock itself is the program's.
int EmuladoImp32::ProgramaRelogio(const QByteArray& modo, const QByteArray&, const QByteArray&) {
    const QByteArray m = modo.trimmed();
    if (m != "1" && m != "2") return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    return retornoUrano(ecf_.horarioVerao(m == "1"));
}

int EmuladoImp32::AvancoLinha(int, int linhas) {
    if (linhas < 0) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    // No paper is moved; the query only makes the call fail when the printer would.
    return retornoUrano(ecf_.consulta());
}

int EmuladoImp32::LeRegistradores(const QByteArray& registrador, QByteArray& valor) {
    if (Resultado r = ecf_.consulta(); !r.ok()) return retornoUrano(r);
    QByteArray resposta;
    if (!registradorUrano(ecf_, registrador, &resposta))
        return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    // Reached only after the query and the lookup both succeed, so a failed call leaves the
    // caller's buffer alone.
    preenche(valor, resposta);
    return 0;
}

} // namespace ecf
