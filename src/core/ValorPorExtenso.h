#pragma once
// A money amount in Portuguese words, as receipts, duplicatas and slips print it, written into a label.
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;

namespace core {

enum TTipoTexto { ttMaiuscula, ttMinuscula };

class TValorPorExtenso : public QObject {
    Q_OBJECT
public:
    explicit TValorPorExtenso(QObject* owner = nullptr);

    double Valor() const { return m_valor; }
    // Throws core::Exception for a negative amount or NaN (and for one trillion or more); nothing changes
    // then.
    void SetValor(double valor);
    QString MoedaNoSingular() const { return m_singular; }
    void SetMoedaNoSingular(const QString& nome);
    QString MoedaNoPlural() const { return m_plural; }
    void SetMoedaNoPlural(const QString& nome);
    QLabel* LabelAssociado() const;
    void SetLabelAssociado(QLabel* label);
    TTipoTexto TipoDoTexto() const { return m_tipo; }
    void SetTipoDoTexto(TTipoTexto tipo);
    const QString& Texto() const { return m_texto; }

    // The words of an amount with the given currency names.
    static QString Extenso(double valor, const QString& singular, const QString& plural);

private:
    void rebuild();
    double m_valor = 0;
    QString m_singular = QStringLiteral("REAL");
    QString m_plural = QStringLiteral("REAIS");
    QPointer<QLabel> m_label;
    TTipoTexto m_tipo = ttMaiuscula;
    QString m_texto;
};

} // namespace core
