#pragma once
// A text printer that keeps what a report sends it: the header, the page settings, the codes and the
// plain lines as they would print (each text placed at its column).
#include "reports/ImpressoraTexto.h"

#include <QStatusBar>
#include <QStringList>

namespace reportstest {

struct Impresso {
    reports::CabecalhoTexto cabecalho;
    int largura = 0, linhas = 0;
    bool preview = false, cabecalhoPagina = false, configurada = false, iniciada = false, finalizada = false;
    bool falhaInicio = false; // Inicia reports a printer that cannot print
    QStringList linhasImpressas;
    QStringList negrito; // the lines printed with the bold code
    QList<reports::CodigoTexto> codigos;
    QString statusAoIniciar;
    QStatusBar* status = nullptr;
};

class ImpressoraTeste : public reports::ImpressoraTexto {
public:
    explicit ImpressoraTeste(Impresso& saida) : m(saida) {}
    void SetHeaderData(const reports::CabecalhoTexto& h) override { m.cabecalho = h; }
    void SetPageWidth(int c) override { m.largura = c; }
    void SetQtLines(int l) override { m.linhas = l; }
    void SetPreview(bool on) override { m.preview = on; }
    void SetPageHeader(bool on) override { m.cabecalhoPagina = on; }
    void ConfImpr() override { m.configurada = true; }
    bool Inicia() override {
        m.statusAoIniciar = m.status ? m.status->currentMessage() : QString();
        m.iniciada = !m.falhaInicio;
        return m.iniciada;
    }
    void ImprimeCodigo(reports::CodigoTexto c) override { m.codigos << c; }
    void Imprime(reports::CodigoTexto c, const QString& texto, int coluna, bool novaLinha) override {
        if (c != reports::CodigoTexto::Nenhum) m.codigos << c;
        if (c == reports::CodigoTexto::Negrito) m.negrito << texto;
        if (m_linha.size() < coluna) m_linha += QString(coluna - m_linha.size(), QLatin1Char(' '));
        m_linha += texto;
        if (novaLinha) {
            m.linhasImpressas << m_linha;
            m_linha.clear();
        }
    }
    void SaltaPagina() override { m.linhasImpressas << QStringLiteral("<salto>"); }
    void Finaliza() override { m.finalizada = true; }

private:
    Impresso& m;
    QString m_linha;
};

} // namespace reportstest
