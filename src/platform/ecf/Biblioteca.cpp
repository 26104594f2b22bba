/*
 * Keeps the log and the scripts behind the recording libraries and renders logged calls as text.
 * The template chamada in the header copies the arguments, asks preenchimento for each writable
 * one, logs the call and then takes its result from retornoDe. Answers and fills are used up in
 * the order they were scripted, while defaults stay; clearing the log touches neither.
 */
#include "Biblioteca.h"

namespace ecf {

namespace {

// Only byte arrays are quoted, so the text "12" and the number 12 stay apart in the log.
QString textoDe(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        QString s = QStringLiteral("\"");
        for (char ch : b) {
            const auto u = static_cast<unsigned char>(ch);
            // The unsigned copy matters where char is signed: byte 0xE7 would be negative there.
            // Quote and backslash are escaped too, so the closing quote is unambiguous; bytes E7
            // E3 6F come out as \xe7\xe3o.
            if (u < 0x20 || u > 0x7e || ch == '"' || ch == '\\')
                s += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
            else
                s += QLatin1Char(ch);
        }
        return s + QLatin1Char('"');
    }
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is logged as 0.3.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

QString Chamada::texto() const {
    QStringList partes;
    for (const QVariant& a : argumentos)
        partes << textoDe(a);
    return funcao + QLatin1Char('(') + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void Gravador::responde(const QString& funcao, const QVariant& retorno) {
    respostas_.append({funcao, retorno});
}

// A function has at most one default: setting it again replaces the value instead of queueing it.
void Gravador::padrao(const QString& funcao, const QVariant& retorno) {
    for (auto& p : padroes_)
        if (p.first == funcao) {
            p.second = retorno;
            return;
        }
    padroes_.append({funcao, retorno});
}

void Gravador::preenche(const QString& funcao, int posicao, const QVariant& valor) {
    preenchimentos_.append({funcao, posicao, valor});
}

QStringList Gravador::chamadas() const {
    QStringList r;
    for (const Chamada& c : registro_)
        r << c.texto();
    return r;
}

// Looks in three places, in this order: the oldest queued answer for the function, its own
// default, the general default. With 1 and 2 queued, three calls give 1, 2 and then the default.
QVariant Gravador::retornoDe(const QString& funcao) {
    for (int i = 0; i < respostas_.size(); ++i)
        if (respostas_[i].first == funcao) return respostas_.takeAt(i).second;
    for (const auto& p : padroes_)
        if (p.first == funcao) return p.second;
    return padrao_;
}

// A QString is converted as UTF-8, so a reply with accented letters in the Western code page has
// to be scripted as a QByteArray.
QByteArray Gravador::respostaTexto(const QVariant& retorno) {
    const int tipo = retorno.typeId();
    if (tipo == QMetaType::QByteArray || tipo == QMetaType::QString) return retorno.toByteArray();
    return {};
}

// Removes the fill it hands out, so two fills for one position serve two successive calls. On
// false, *valor is untouched and chamada leaves the argument as it was.
bool Gravador::preenchimento(const QString& funcao, int posicao, QVariant* valor) {
    for (int i = 0; i < preenchimentos_.size(); ++i)
        if (preenchimentos_[i].funcao == funcao && preenchimentos_[i].posicao == posicao) {
            *valor = preenchimentos_.takeAt(i).valor;
            return true;
        }
    return false;
}

} // namespace ecf
