#pragma once
// JSON written straight into bytes, the very bytes a QJsonDocument of the same object gives (compact or
// indented), without building the document first: the printer writes one per command. The caller gives an
// object's keys in the order a JSON object keeps them, by their UTF-16 code units (as QString's operator<
// orders them, so a QMap's keys go in their own order).
#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>

#include <cstring>
#include <memory>

namespace ecf {

class EscritorJson {
public:
    explicit EscritorJson(bool indentado = false) : indentado_(indentado) { cresce(indentado ? 4096 : 1024); }

    void abreObjeto() { abre('{'); }
    void fechaObjeto() { fecha('}'); }
    void abreLista() { abre('['); }
    void fechaLista() { fecha(']'); }
    // The key of the object open; its value follows.
    void chave(QLatin1StringView nome);
    void chave(QStringView nome);

    void texto(QStringView s);
    void inteiro(qint64 n);
    // An integer held as a double, as a JSON document holds every number it is given so: exact up to 2^53,
    // rounded and in the shortest form beyond.
    void numero(qint64 n);
    void logico(bool b);

    // What was written; the indented form ends with a line break, as a document's does.
    QByteArray resultado() const;

private:
    // Before a value: after a key nothing, in a list its separator and its line.
    void valor();
    void abre(char c);
    void fecha(char c);
    void linha();
    void aspas(QStringView s);

    // A plain buffer: a record is a few hundred bytes written a few at a time.
    char* espaco(size_t n) {
        if (fim_ + n > capacidade_) cresce(n);
        return buf_.get() + fim_;
    }
    void cresce(size_t n);
    void poe(char c) {
        *espaco(1) = c;
        ++fim_;
    }
    void poe(const char* s, size_t n) {
        std::memcpy(espaco(n), s, n);
        fim_ += n;
    }
    std::unique_ptr<char[]> buf_;
    size_t fim_ = 0;
    size_t capacidade_ = 0;
    bool indentado_ = false;
    bool depoisDaChave_ = true; // the top value takes no separator either
    int nivel_ = 0;
    quint64 vazios_ = 0; // one bit per level open: nothing written in it yet
};

} // namespace ecf
