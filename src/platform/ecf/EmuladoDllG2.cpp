/*
 * Runs text commands against the emulated printer, with arguments gathered beforehand as name and
 * value pairs. DLLG2_ExecutaComando hands the command to executa, which looks up the parameters it
 * needs and calls the printer or a shared helper. The printer's result becomes the return code
 * through retornoUrano, while a value read by a command waits in retornos_ for
 * DLLG2_ObtemRetornos. Parameters outlive the command that used them, so a caller clears them
 * between commands or the old ones still count.
 */
#include "EmuladoDllG2.h"

#include "EmuladoComum.h"

namespace ecf {

using namespace emulado;

EmuladoDllG2::EmuladoDllG2(ImpressoraEmulada& ecf) : ecf_(ecf) {}

EmuladoDllG2::~EmuladoDllG2() = default;

int EmuladoDllG2::DLLG2_IniciaDriver(const QByteArray&) {
    parametros_.clear();
    return retornoUrano(ecf_.abrePorta());
}

int EmuladoDllG2::DLLG2_EncerraDriver(int) {
    parametros_.clear();
    return retornoUrano(ecf_.fechaPorta());
}

int EmuladoDllG2::DLLG2_LimpaParams(int) {
    parametros_.clear();
    return 0;
}

int EmuladoDllG2::DLLG2_AdicionaParam(int, const QByteArray& nome, const QByteArray& valor, int) {
    if (nome.trimmed().isEmpty()) return retornoUrano(resultadoDe(Erro::ParametroInvalido));
    // The name loses its outer blanks so that the lookup can match it; the value is kept as given
    // and trimmed where a command needs it.
    parametros_.append({nome.trimmed(), valor});
    return 0;
}

// Searches from the end so that the latest of two equal names wins, without regard to case. A name
// not given yields an empty value, the same as one given empty.
QByteArray EmuladoDllG2::parametro(const char* nome) const {
    for (auto it = parametros_.crbegin(); it != parametros_.crend(); ++it)
        if (it->nome.compare(nome, Qt::CaseInsensitive) == 0) return it->valor;
    return {};
}

int EmuladoDllG2::DLLG2_ExecutaComando(int, const QByteArray& comando) {
    // Cleared before the command runs, so a refused command or one without a reply cannot hand out
    // the previous value.
    retornos_.clear();
    return retornoUrano(executa(comando.trimmed()));
}

int EmuladoDllG2::DLLG2_ObtemRetornos(int, QByteArray& retornos, int tamanho) {
    // The reply stays stored, so it can be fetched again; a negative size gives an empty reply.
    retornos = retornos_.left(qMax(0, tamanho));
    return 0;
}

Resultado EmuladoDllG2::leInteiro() {
    if (Resultado r = ecf_.consulta(); !r.ok()) return r;
    const QByteArray nome = parametro("NomeInteiro").trimmed().toUpper();
    int valor = 0;
    if (nome == "COO")
        valor = ecf_.cooDocumento();
    else if (nome == "CRZ")
        valor = ecf_.crz();
    else
        return resultadoDe(Erro::ParametroInvalido);
    // COO 123 gives "ValorInteiro=000123".
    retornos_ = "ValorInteiro=" + QByteArray::number(valor).rightJustified(6, '0');
    return {};
}

Resultado EmuladoDllG2::executa(const QByteArray& comando) {
    if (comando == "AbreCupomFiscal") return ecf_.abreCupom(texto(parametro("IdConsumidor")));
    if (comando == "VendeItem") {
        QByteArray aliquota = parametro("CodAliquota").trimmed();
        if (aliquota == "-2") aliquota = "FF";
        if (aliquota == "-3") aliquota = "II";
        if (aliquota == "-4") aliquota = "NN";
        // No discount parameter is read for this command, so a discount of "0" with type "$" is
        // passed.
        return vendeItem(ecf_, parametro("CodProduto"), parametro("NomeProduto"), aliquota, "F",
                         parametro("Quantidade"), 3, parametro("PrecoUnitario"), "$", "0");
    }
    if (comando == "PagaCupom") {
        QString forma = texto(parametro("NomeMeioPagamento")).trimmed();
        // The name wins over the number, so a NomeMeioPagamento left from an earlier payment hides
        // a new CodMeioPagamento.
        if (forma.isEmpty()) {
            bool ok = false;
            const int n = parametro("CodMeioPagamento").trimmed().toInt(&ok);
            // Numbers count from 1 and the list from 0: with 5 forms, 1 to 5 are taken and 5 reads
            // index 4.
            if (!ok || n < 1 || n > ecf_.formas().size()) return resultadoDe(Erro::FormaNaoProgramada);
            forma = ecf_.formas()[n - 1];
        }
        rtl::Currency valor;
        if (!quantia(parametro("Valor"), &valor)) return resultadoDe(Erro::ParametroInvalido);
        return ecf_.efetuaPagamento(forma, valor);
    }
    if (comando == "EncerraDocumento") {
        // One command ends every kind of document; the promotional text is read only when it is
        // not a report or linked receipt.
        if (ecf_.documento() == Documento::Gerencial || ecf_.documento() == Documento::Vinculado)
            return ecf_.fechaRelatorio();
        return ecf_.terminaFechamento(texto(parametro("TextoPromocional")));
    }
    if (comando == "CancelaCupom") return ecf_.cancelaCupom();
    if (comando == "EmiteLeituraX") return ecf_.leituraX();
    if (comando == "EmiteReducaoZ") return ecf_.reducaoZ();
    if (comando == "AvancaPapel") {
        bool ok = false;
        // Only the form of the number matters: the count itself is dropped and the printer is
        // merely queried.
        parametro("Avanco").trimmed().toInt(&ok);
        return ok ? ecf_.consulta() : resultadoDe(Erro::ParametroInvalido);
    }
    if (comando == "LeInteiro") return leInteiro();
    return resultadoDe(Erro::ParametroInvalido);
}

} // namespace ecf
