#pragma once
// The text printer of the report benchmarks: counts the lines and characters a report sends, keeps nothing,
// so a run measures the report and not a preview.
#include "reports/ImpressoraTexto.h"

#include <QString>

#include <memory>

namespace bench {

struct Contagem {
    qint64 linhas = 0, caracteres = 0;
};

class ImpressoraContadora : public reports::ImpressoraTexto {
public:
    explicit ImpressoraContadora(Contagem& c) : m(c) {}
    void SetHeaderData(const reports::CabecalhoTexto&) override {}
    void SetPageWidth(int) override {}
    void SetQtLines(int) override {}
    void SetPreview(bool) override {}
    void SetPageHeader(bool) override {}
    void ConfImpr() override {}
    bool Inicia() override { return true; }
    void ImprimeCodigo(reports::CodigoTexto) override {}
    void Imprime(reports::CodigoTexto, const QString& texto, int, bool novaLinha) override {
        m.caracteres += texto.size();
        if (novaLinha) ++m.linhas;
    }
    void SaltaPagina() override {}
    void Finaliza() override {}

private:
    Contagem& m;
};

// The report screens made from now on print into `contagem`.
inline void ContaLinhas(Contagem& contagem) {
    reports::SetFabricaImpressoraTexto(
        [&contagem](QWidget*) { return std::make_unique<ImpressoraContadora>(contagem); });
}

} // namespace bench
