/*
 * Lets text reports written against reports::ImpressoraTexto print through printers::TPrintFast.
 * Settings and header texts are copied into the component's fields, and style codes are turned
 * into its own control texts. A run goes from Inicia through the printing calls to Finaliza, and
 * only then can Exporta deliver anything. Settings meant for one run return to their defaults
 * after Finaliza or a failed Inicia. Code that needs the component itself gets it back through
 * PrintFastDe.
 */
#include "ImpressoraPrintFast.h"

#include "core/Auto0000.h"
#include "printers/printfast.h"

namespace printer_tools {

namespace impressora_pf {

QString codigo(reports::CodigoTexto c) {
    switch (c) {
    case reports::CodigoTexto::Comprimido:
        return printers::Comprimido;
    case reports::CodigoTexto::Comprimido20:
        return printers::Comprimido20;
    case reports::CodigoTexto::FimComprimido:
        return printers::FimComprimido;
    case reports::CodigoTexto::FimComprimido20:
        return printers::FimComprimido20;
    case reports::CodigoTexto::Negrito:
        return printers::Negrito;
    case reports::CodigoTexto::FimNegrito:
        return printers::FimNegrito;
    case reports::CodigoTexto::Nenhum:
        // Nenhum leaves the switch and yields an empty string, so the text is printed with no
        // control code.
        break;
    }
    return {};
}

class ImpressoraPrintFast : public reports::ImpressoraTexto {
public:
    explicit ImpressoraPrintFast(QWidget* owner) : m_pf(owner) {}
    // Replaces all nine texts at once, so none is left over from the previous report. The first
    // page number is not among them and has its own setter.
    void SetHeaderData(const reports::CabecalhoTexto& h) override {
        m_pf.HeaderData.Title1 = h.Title1;
        m_pf.HeaderData.Title2 = h.Title2;
        m_pf.HeaderData.Right2 = h.Right2;
        m_pf.HeaderData.Left2 = h.Left2;
        m_pf.HeaderData.Left3 = h.Left3;
        m_pf.HeaderData.Left4 = h.Left4;
        m_pf.HeaderData.ColHeader1 = h.ColHeader1;
        m_pf.HeaderData.ColHeader2 = h.ColHeader2;
        m_pf.HeaderData.Right3 = h.Right3;
    }
    void SetPageWidth(int c) override { m_pf.PageWidth = c; }
    void SetQtLines(int l) override { m_pf.QtLines = l; }
    void SetPreview(bool on) override { m_pf.Preview = on; }
    void SetPageHeader(bool on) override { m_pf.PageHeader = on; }
    void SetFirstPage(int pagina) override { m_pf.HeaderData.FirstPage = pagina; }
    void SetDataRelatorio(const QDate& data) override { m_pf.DataRelatorio = data; }
    void SetModoMemoria(bool on) override { m_pf.ModoMemoria = on; }
    void ConfImpr() override {
        // Without the initial data module or its parameters table, the component keeps the
        // settings it has.
        bde::Table* par = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
        if (par) printers::ConfImpr(m_pf, *par);
    }
    bool Inicia() override {
        // Cleared before the start, so that after a failed Inicia an earlier run cannot be
        // exported.
        m_exportavel = false;
        if (m_pf.Inicia()) return true;
        restauraPadroes();
        return false;
    }
    void ImprimeCodigo(reports::CodigoTexto c) override { m_pf.ImprimeCodigo(codigo(c)); }
    void Imprime(reports::CodigoTexto c, const QString& texto, int coluna, bool novaLinha) override {
        m_pf.Imprime(codigo(c), texto, coluna, novaLinha);
    }
    void SaltaPagina() override { m_pf.SaltaPagina(); }
    // Whether the run can be exported is worked out while the component is still in it, before
    // m_pf.Finaliza ends it.
    void Finaliza() override {
        // A report cut short is finished without its preview: nothing of it is exported.
        m_exportavel = m_pf.Iniciado() && m_pf.Preview;
        m_pf.Finaliza();
        restauraPadroes();
    }
    void SetExporta(const QString& modo) override { m_pf.E_Mail = modo; }
    bool Exporta(const QString& arquivo) override { return m_exportavel && m_pf.Exporta(arquivo); }
    printers::TPrintFast& PrintFast() { return m_pf; }

private:
    // What a report sets for one run goes back to the defaults, so the next report starts from them.
    void restauraPadroes() {
        // Page width, line count, preview and page header are not reset: they carry over to the
        // next report unless it sets them.
        m_pf.HeaderData.FirstPage = 1;
        m_pf.DataRelatorio = QDate();
        m_pf.ModoMemoria = false;
    }
    printers::TPrintFast m_pf;
    bool m_exportavel = false;
};

} // namespace impressora_pf

std::unique_ptr<reports::ImpressoraTexto> CriaImpressoraPrintFast(QWidget* owner) {
    return std::make_unique<impressora_pf::ImpressoraPrintFast>(owner);
}

// The cast also gives null for a null printer. The component is a member of the printer, so the
// pointer is valid only while that printer lives.
printers::TPrintFast* PrintFastDe(reports::ImpressoraTexto* impressora) {
    auto* pf = dynamic_cast<impressora_pf::ImpressoraPrintFast*>(impressora);
    return pf ? &pf->PrintFast() : nullptr;
}

} // namespace printer_tools
