#include "EmuladoMp20fi32.h"

#include "EmuladoCampos.h"
#include "Emulador.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QDate>

#include <optional>

namespace ecf {

using emulado::deDigitos;
using emulado::digitos;
using emulado::zeros;
using rtl::Currency;

namespace {

const QChar kEsc(27);

// The printer's own texts of its status, as the component's table has them.
const char* const kInexistente = "Comando inexistente";
const char* const kInvalido = "Comando invalido";
const char* const kNumeroParametros = "Numero de parametros invalido -> Impressora!";
const char* const kTipoParametro = "Tipo do parametro invalido -> Impressora!";

} // namespace

struct EmuladoMp20fi32::Resposta {
    Resultado r;
    QString recusa; // a refusal of the command string itself, before the printer acted
    QString dados;  // the data of a reading
    bool leitura = false;
};

EmuladoMp20fi32::EmuladoMp20fi32(ImpressoraEmulada& ecf, const QString& pasta)
    : ecf_(ecf), pasta_(pasta.isEmpty() ? win::programFolder() : pasta) {}

QString EmuladoMp20fi32::arquivoStatus() const {
    return pasta_ + QStringLiteral("/STATUS.RET");
}

QString EmuladoMp20fi32::arquivoRetorno() const {
    return pasta_ + QStringLiteral("/MP20FI.RET");
}

int EmuladoMp20fi32::IniPortaStr(const QByteArray& porta) {
    const QString nome =
        QString::fromLatin1(porta.left(porta.indexOf('\0') < 0 ? porta.size() : porta.indexOf('\0')))
            .trimmed()
            .toUpper();
    aberta_ = false;
    if (!nome.startsWith(QLatin1String("COM")) || !deDigitos(nome.mid(3), 0)) return PortaFechada;
    // The port opens whether or not the printer on it answers.
    aberta_ = ecf_.abrePorta().erro != Erro::PortaNaoAbre;
    return aberta_ ? PortaAberta : PortaFechada;
}

int EmuladoMp20fi32::FormataTX(const QByteArray& comando) {
    // Only a reading carried out leaves data: a failed one must not pass an earlier one's for its own.
    variaveis_.clear();
    if (!aberta_) return ErroComunicacao;
    QString texto = win::fromWestern(comando);
    if (const qsizetype fim = texto.indexOf(QChar(0)); fim >= 0) texto.truncate(fim);

    Resposta resposta;
    const bool moldura = texto.size() >= 5 && texto.startsWith(kEsc + QLatin1Char('|')) &&
                         texto.endsWith(QLatin1Char('|') + kEsc);
    QStringList campos = moldura ? emulado::separaCampos(texto.mid(2, texto.size() - 4)) : QStringList();
    const QString numero = campos.isEmpty() ? QString() : campos.takeFirst();
    if (!moldura || numero.size() != 2 || !deDigitos(numero, 0))
        resposta.recusa = QString::fromLatin1(kInvalido);
    else
        resposta = executa(numero, campos);

    if (resposta.r.semResposta()) return resposta.r.erro == Erro::TempoEsgotado ? ErroTempo : ErroComunicacao;
    QString status;
    if (!resposta.recusa.isEmpty())
        status = QStringLiteral("ERRO 00 -> ") + resposta.recusa;
    else if (!resposta.r.ok())
        status = QStringLiteral("ERRO %1 -> ").arg(zeros(resposta.r.codigo % 100, 2)) +
                 textoStatus(resposta.r, numero);
    if (resposta.leitura && status.isEmpty()) {
        variaveis_ = resposta.dados;
        if (!win::writeTextFile(arquivoRetorno(), {resposta.dados})) return ErroComunicacao;
    }
    if (!win::writeTextFile(arquivoStatus(), {status})) return ErroComunicacao;
    return Enviado;
}

int EmuladoMp20fi32::Le_Variaveis(QByteArray& variaveis) {
    const QByteArray dados = win::toWestern(variaveis_);
    const qsizetype n = std::min(dados.size(), variaveis.size());
    variaveis.fill(' ');
    variaveis.replace(0, n, dados.left(n));
    return 1;
}

// The MP-20 text for a refusal of the printer; refusals the MP-20 has no text for keep the printer's own.
QString EmuladoMp20fi32::textoStatus(const Resultado& r, const QString& numero) {
    switch (r.erro) {
    case Erro::SemPapel:
        return QStringLiteral("Fim de papel!");
    case Erro::Recusado:
        return QStringLiteral("Comando nao executado!(NAK)");
    case Erro::EstadoInvalido:
        if (numero == QLatin1String("00")) return QStringLiteral("Cupom fiscal aberto!");
        if (numero == QLatin1String("14") || numero == QLatin1String("31"))
            return QStringLiteral("Cancelamento nao permitido");
        return QString::fromLatin1(kInvalido);
    case Erro::ParametroInvalido:
        return QString::fromLatin1(kTipoParametro);
    case Erro::AliquotaNaoProgramada:
        return QStringLiteral("Aliquota Nao Programada");
    case Erro::TabelaCheia:
        return QStringLiteral("Capacidade de aliquotas esgotada");
    case Erro::FalhaGravacao:
        return QStringLiteral("Impressora com problemas!");
    default:
        return emulado::textoSimples(r.texto.isEmpty() ? textoErro(r.erro) : r.texto);
    }
}

// 30 fields of 14 digits in cents (tax tabela 1-16, exemption, non-incidence, substitution, the nine
// non-subject totalizers, withdrawal, supply), then the grand total in 18.
QString EmuladoMp20fi32::totalizadores() const {
    const TotaisDia& t = ecf_.totaisDia();
    QString linha;
    for (int slot = 1; slot <= 16; ++slot) {
        const Aliquota& a = ecf_.aliquotas().value(slot - 1);
        linha += digitos(a.vazia() ? Currency() : t.porAliquota.value(a.tipo + zeros(slot, 2)), 2, 14);
    }
    for (const char* chave : {"I1", "N1", "F1"})
        linha += digitos(t.porAliquota.value(QString::fromLatin1(chave)), 2, 14);
    for (int k = 1; k <= 9; ++k)
        linha += digitos(t.porAliquota.value(QLatin1Char('#') + QString::number(k)), 2, 14);
    linha += digitos(t.sangria, 2, 14) + digitos(t.suprimento, 2, 14);
    return linha + digitos(ecf_.grandeTotal(), 2, 18);
}

// The count of tabela up to the last one programmed, then each rate in hundredths, 4 digits.
QString EmuladoMp20fi32::aliquotas() const {
    const QList<Aliquota>& tabela = ecf_.aliquotas();
    int n = 0;
    for (int k = 0; k < tabela.size(); ++k)
        if (!tabela[k].vazia()) n = k + 1;
    QString linha = zeros(n, 2);
    for (int k = 0; k < n; ++k)
        linha += digitos(tabela[k].vazia() ? Currency() : tabela[k].taxa, 2, 4);
    return linha;
}

int EmuladoMp20fi32::indiceForma(const QString& forma) {
    const QString nome = forma.trimmed();
    const QStringList& formas = ecf_.formas();
    for (int k = 0; k < formas.size(); ++k)
        if (formas[k].compare(nome, Qt::CaseInsensitive) == 0) return k + 1;
    formaNova_ = nome;
    return int(formas.size()) + 1;
}

QString EmuladoMp20fi32::formaDoIndice(int indice) const {
    const QStringList& formas = ecf_.formas();
    if (indice >= 1 && indice <= formas.size()) return formas[indice - 1];
    return indice == formas.size() + 1 ? formaNova_ : QString();
}

EmuladoMp20fi32::Resposta EmuladoMp20fi32::executa(const QString& numero, const QStringList& campos) {
    Resposta resp;
    const auto campos_ = [&](std::initializer_list<int> aceitos) {
        for (const int n : aceitos)
            if (campos.size() == n) return true;
        resp.recusa = QString::fromLatin1(kNumeroParametros);
        return false;
    };
    const auto tipoErrado = [&] {
        resp.recusa = QString::fromLatin1(kTipoParametro);
        return resp;
    };
    const auto leitura = [&](const QString& dados) {
        resp.r = ecf_.consulta();
        resp.leitura = true;
        resp.dados = dados;
        return resp;
    };
    const int n = numero.toInt();

    switch (n) {
    case 0: // open the coupon (a consumer's id optional)
        if (!campos_({0, 1})) return resp;
        resp.r = ecf_.abreCupom(campos.value(0));
        return resp;
    case 9:    // sell an item, price in cents
    case 56: { // the same, price in thousandths
        if (!campos_({6})) return resp;
        ImpressoraEmulada::Item item;
        item.codigo = campos[0];
        item.descricao = campos[1];
        item.aliquota = campos[2];
        // Four digits are whole units; seven are thousandths.
        const auto qtd = deDigitos(campos[3], campos[3].size() == 4 ? 0 : 3);
        const auto preco = deDigitos(campos[4], n == 9 ? 2 : 3);
        // Four digits are a percentage in hundredths; eight an amount in cents.
        const bool percentual = campos[5].size() == 4;
        const auto desconto = deDigitos(campos[5], 2);
        if (!qtd || !preco || !desconto) return tipoErrado();
        item.quantidade = *qtd;
        item.preco = *preco;
        item.desconto = *desconto;
        item.descontoPercentual = percentual;
        resp.r = ecf_.vendeItem(item);
        return resp;
    }
    case 31: { // cancel an item
        if (!campos_({1})) return resp;
        const auto item = deDigitos(campos[0], 0);
        if (!item) return tipoErrado();
        resp.r = ecf_.cancelaItem(int(item->tenThousandths() / Currency::Scale));
        return resp;
    }
    case 14:
        if (!campos_({0})) return resp;
        resp.r = ecf_.cancelaCupom();
        return resp;
    case 32: { // start closing: A/D percentage, a/d amount, both in hundredths
        if (!campos_({2})) return resp;
        const QString tipo = campos[0];
        const auto valor = deDigitos(campos[1], 2);
        if (!valor || tipo.size() != 1 || !QStringLiteral("AaDd").contains(tipo)) return tipoErrado();
        resp.r = ecf_.acrescimoDesconto(tipo.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0,
                                        tipo[0].isUpper(), *valor);
        return resp;
    }
    case 33: { // a payment, in cents
        if (!campos_({2})) return resp;
        const auto valor = deDigitos(campos[1], 2);
        if (!valor) return tipoErrado();
        resp.r = ecf_.efetuaPagamento(campos[0], *valor);
        return resp;
    }
    case 71: // the index of a payment form by its description, two digits
        if (!campos_({1})) return resp;
        if (campos[0].trimmed().isEmpty()) return tipoErrado();
        return leitura(zeros(indiceForma(campos[0]), 2));
    case 72: { // a payment on the form of that index, in cents
        if (!campos_({2})) return resp;
        const auto indice = deDigitos(campos[0], 0);
        const auto valor = deDigitos(campos[1], 2);
        if (!indice || !valor || campos[1].size() > 14) return tipoErrado();
        const QString forma = formaDoIndice(int(indice->tenThousandths() / Currency::Scale));
        if (forma.isEmpty()) return tipoErrado();
        resp.r = ecf_.efetuaPagamento(forma, *valor);
        return resp;
    }
    case 34:
        if (!campos_({1})) return resp;
        resp.r = ecf_.terminaFechamento(campos[0]);
        return resp;
    case 10: { // close at once, paid in cash: pppp|paid|A/D|message|end or xxxx|paid|a/d|amount|message|end
        if (!campos_({5, 6})) return resp;
        const QString tipo = campos[2];
        const bool percentual = campos.size() == 5;
        if (tipo.size() != 1 ||
            (percentual ? !QStringLiteral("AD").contains(tipo) : !QStringLiteral("ad").contains(tipo)))
            return tipoErrado();
        const auto valor = deDigitos(percentual ? campos[0] : campos[3], 2);
        const auto pago = deDigitos(campos[1], 2);
        if (!valor || !pago) return tipoErrado();
        resp.r = ecf_.acrescimoDesconto(tipo.toUpper() == QLatin1String("A"), percentual, *valor);
        if (resp.r.ok()) resp.r = ecf_.efetuaPagamento(QStringLiteral("Dinheiro"), *pago);
        if (resp.r.ok()) resp.r = ecf_.terminaFechamento(campos[campos.size() - 2]);
        return resp;
    }
    case 5:
        if (!campos_({0})) return resp;
        resp.r = ecf_.reducaoZ();
        return resp;
    case 6:
        if (!campos_({0})) return resp;
        resp.r = ecf_.leituraX();
        return resp;
    case 8: { // fiscal memory: ddmmyy|ddmmyy|output or 00nnnn|00nnnn|output
        if (!campos_({3})) return resp;
        const QString de = campos[0], ate = campos[1];
        if (de.size() != 6 || ate.size() != 6 || !deDigitos(de, 0) || !deDigitos(ate, 0)) return tipoErrado();
        if (de.startsWith(QLatin1String("00"))) {
            resp.r = ecf_.leituraMemoriaFiscal(de.mid(2).toInt(), ate.mid(2).toInt());
        } else {
            const auto data = [](const QString& t) {
                return QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
            };
            resp.r = ecf_.leituraMemoriaFiscal(data(de), data(ate));
        }
        return resp;
    }
    case 30:
        if (!campos_({0})) return resp;
        return leitura(zeros(ecf_.cooDocumento(), 6));
    case 27:
        if (!campos_({0})) return resp;
        return leitura(totalizadores());
    case 26:
        if (!campos_({0})) return resp;
        return leitura(aliquotas());
    case 19:
        if (!campos_({0})) return resp;
        resp.r = ecf_.consulta();
        return resp;
    case 18: // the printer toggles daylight-saving time itself
        if (!campos_({0})) return resp;
        resp.r = ecf_.horarioVerao(!ecf_.emHorarioVerao());
        return resp;
    case 1:
        if (!campos_({1})) return resp;
        resp.r = ecf_.programaMoeda(campos[0]);
        return resp;
    case 7: { // a tax rate in hundredths
        if (!campos_({1})) return resp;
        const auto taxa = deDigitos(campos[0], 2);
        if (!taxa || campos[0].size() != 4) return tipoErrado();
        resp.r = ecf_.programaAliquota(*taxa, false);
        return resp;
    }
    case 22: // open the drawer; the pulse time is the printer's business
        if (!campos_({1})) return resp;
        if (!deDigitos(campos[0], 0)) return tipoErrado();
        resp.r = ecf_.acionaGaveta();
        return resp;
    case 25: { // SA withdrawal or SU supply, in cents, with a description
        if (!campos_({3})) return resp;
        const auto valor = deDigitos(campos[1], 2);
        const QString tipo = campos[0].toUpper();
        if (!valor || (tipo != QLatin1String("SA") && tipo != QLatin1String("SU"))) return tipoErrado();
        resp.r = tipo == QLatin1String("SA") ? ecf_.sangria(*valor) : ecf_.suprimento(*valor, campos[2]);
        return resp;
    }
    case 20: // a non-fiscal report with its text; a report already open takes the text on
        if (!campos_({1})) return resp;
        if (ecf_.documento() != Documento::Gerencial) resp.r = ecf_.abreGerencial({});
        if (resp.r.ok()) resp.r = ecf_.imprimeLinha(campos[0]);
        return resp;
    case 66: // a linked receipt of the last coupon, or a report when there is none; one open goes on
        if (!campos_({1})) return resp;
        if (ecf_.documento() == Documento::Vinculado || ecf_.documento() == Documento::Gerencial) return resp;
        resp.r = ecf_.abreVinculado(campos[0], Currency(), {});
        if (resp.r.erro == Erro::EstadoInvalido && ecf_.documento() == Documento::Nenhum)
            resp.r = ecf_.abreGerencial(campos[0]);
        return resp;
    case 67:
        if (!campos_({1})) return resp;
        resp.r = ecf_.imprimeLinha(campos[0]);
        return resp;
    case 21:
        if (!campos_({0})) return resp;
        resp.r = ecf_.fechaRelatorio();
        return resp;
    default:
        resp.recusa = QString::fromLatin1(kInexistente);
        return resp;
    }
}

} // namespace ecf
