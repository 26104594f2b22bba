#pragma once
// The counter sale up to its closing page: sellers, payment forms with their terms, payment types, a
// customer and the cash book's account, and the steps a cashier takes to reach and fill the page.
#include "VendaBalcaoFixture.h"

#include "platform/ecf/EmuladoBemafi32.h"
#include "platform/ecf/Emulador.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QRegularExpression>

namespace vendabalcaotest {

// BEMAFI32 whose printer refuses to close the coupon while `recusar` is set.
class RecusaFechamento : public ecf::EmuladoBemafi32 {
public:
    explicit RecusaFechamento(ecf::ImpressoraEmulada& ecf) : ecf::EmuladoBemafi32(ecf), impressora(ecf) {}
    int Bematech_FI_FechaCupom(const QByteArray& forma, const QByteArray& ad, const QByteArray& tipo,
                               const QByteArray& valor, const QByteArray& pago,
                               const QByteArray& mensagem) override {
        recusa();
        return EmuladoBemafi32::Bematech_FI_FechaCupom(forma, ad, tipo, valor, pago, mensagem);
    }
    int Bematech_FI_TerminaFechamentoCupom(const QByteArray& mensagem) override {
        recusa();
        return EmuladoBemafi32::Bematech_FI_TerminaFechamentoCupom(mensagem);
    }
    ecf::ImpressoraEmulada& impressora;
    bool recusar = true;

private:
    void recusa() {
        if (recusar) impressora.simulaFalha(ecf::Falha::Recusa, 0, 1);
    }
};

// Answers every box shown while it lives (OK, or No to a question) and keeps their texts: the printer
// component's own error reports, whose number depends on the model's road.
class TodasAsCaixas : public vcl::DialogHandler {
public:
    TodasAsCaixas() : m_anterior(vcl::SetDialogHandler(this)) {}
    ~TodasAsCaixas() override { vcl::SetDialogHandler(m_anterior); }
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        textos << r.text;
        return {(r.buttons & vcl::mbOK) ? int(vcl::mrOk) : int(vcl::mrNo), {}};
    }
    QStringList textos;

private:
    vcl::DialogHandler* m_anterior;
};

// The cashier at the restart: answers what the screen asks as the printer in front of them shows it (was
// the coupon closed? was the item printed?), OK to every message, No to other questions; keeps the texts.
class CaixaQueOlhaAImpressora : public vcl::DialogHandler {
public:
    explicit CaixaQueOlhaAImpressora(ecf::ImpressoraEmulada& ecf)
        : m_ecf(ecf), m_anterior(vcl::SetDialogHandler(this)) {}
    ~CaixaQueOlhaAImpressora() override { vcl::SetDialogHandler(m_anterior); }
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        textos << r.text;
        if (r.text.contains(QLatin1String("foi fechado na impressora?"))) {
            m_ecf.sincroniza();
            static const QRegularExpression numero(QStringLiteral("Cupom (\\d+)"));
            const int coo = numero.match(r.text).captured(1).toInt();
            const bool aberto = m_ecf.documento() == ecf::Documento::Cupom && m_ecf.cooDocumento() == coo;
            return {aberto ? int(vcl::mrNo) : int(vcl::mrYes), {}};
        }
        if (r.text.contains(QLatin1String("foi impresso no cupom?"))) {
            m_ecf.sincroniza();
            static const QRegularExpression numero(QStringLiteral("item (\\d+)"));
            const int item = numero.match(r.text).captured(1).toInt();
            return {m_ecf.itens().size() >= item ? int(vcl::mrYes) : int(vcl::mrNo), {}};
        }
        return {(r.buttons & vcl::mbOK) ? int(vcl::mrOk) : int(vcl::mrNo), {}};
    }
    QStringList textos;

private:
    ecf::ImpressoraEmulada& m_ecf;
    vcl::DialogHandler* m_anterior;
};

class FechamentoFixture : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        parametros({{"CX_BALCAO", true},
                    {"HISCX_VB", "VENDA"},
                    {"CAIX_CRED", "Entrada"},
                    {"CAIX_DEBI", "Saída"},
                    {"CONTROLE", 500},
                    {"MENS_PROM", "OBRIGADO PELA PREFERENCIA"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.01"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_vendedor, {{"CODIGO", "000012"}, {"NOME", "PEDRO VENDEDOR"}});
        forma("000000", "A VISTA", {0});
        forma("003060", "ENTRADA 30 60", {0, 30, 60});
        forma("030060", "30 60 90", {30, 60, 90});
        linha(f->TPagto, {{"Codigo", 1}, {"Tipo", "DINHEIRO"}});
        linha(f->TPagto, {{"Codigo", 2}, {"Tipo", "CHEQUE"}});
        linha(f->wwtbl_clientes,
              {{"CODIGO", "000015"}, {"NOME", "JOSE DA SILVA"}, {"CIDADE", "LAGES"}, {"UF", "SC"}});
    }

    void forma(const QString& codigo, const QString& nome, const QList<int>& dias) {
        linha(f->wwtbl_Fpagto, {{"CODIGO", codigo}, {"NOME", nome}});
        for (int d : dias)
            linha(f->tbl_prazos, {{"FPAGTO", codigo}, {"DIAS", d}});
    }

    // Opens a coupon, registers the items (code, quantity) and goes to the closing page as the cashier
    // does: Enter on the empty product field.
    void vendaNoFechamento(const QList<std::pair<QString, QString>>& itens) {
        abreTela();
        cupomNoFechamento(itens);
    }
    // The same on the screen already open and idle.
    void cupomNoFechamento(const QList<std::pair<QString, QString>>& itens) {
        teclas(tela->Bbtn_abrir, "{F5}");
        for (const auto& [codigo, quantidade] : itens)
            item(codigo, quantidade);
        teclas(tela->Edit_Produto, "{F3}");
    }
    // A credit sale of 100,00 in three installments with a down payment (form 003060), for customer 15
    // and seller 12, on the closing page ready to close.
    void vendaAPrazo() {
        abreTela();
        cupomAPrazo();
    }
    // The same on the screen already open and idle.
    void cupomAPrazo() {
        cupomNoFechamento({{"123", "8"}});
        aPrazoComEntrada();
    }
    // On the closing page: customer 15, seller 12 and the form with a down payment, 003060.
    void aPrazoComEntrada() {
        enterAte(tela->Cliente1);
        digita(tela->Cliente1, "15{Enter}");
        digita(tela->wwDBLCD_vendedor, "12{Enter}");
        tela->wwDBLCD_formapagto->selectAll();
        digita(tela->wwDBLCD_formapagto, "003060{Enter}");
        QApplication::processEvents();
    }
    // Types into the field that has the focus, which must be the one named.
    void digita(QWidget* w, const QString& keys) {
        ASSERT_EQ(testsupport::focusName(), w->objectName()) << keys.toStdString();
        teclas(w, keys);
    }
    // From now on the printer refuses to close coupons (`recusar` false lets it close again).
    RecusaFechamento& impressoraRecusaFechamento() {
        if (!recusa) {
            recusa = std::make_unique<RecusaFechamento>(libs->impressora);
            ecf::Bibliotecas b = libs->conjunto();
            b.bemafi32 = recusa.get();
            delete f->PrgFisc1;
            f->PrgFisc1 = new printers::TPrgFisc(b, f.get());
        }
        return *recusa;
    }
    std::unique_ptr<RecusaFechamento> recusa;

    void finaliza() {
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);
    }
    double cabecalho(const char* campo) {
        bde::Table& v = *tela->wwtbl_vendas;
        return v.FieldByName(QLatin1String(campo)).AsFloat();
    }

    // Every row of a table as its fields' texts joined by blanks, in the order given.
    static QStringList linhas(const char* tabela, const QString& ordem, const QStringList& campos,
                              const char* banco = "KALMIRO1") {
        bde::Table t;
        t.SetDatabaseName(QLatin1String(banco));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        if (!ordem.isEmpty()) t.SetIndexFieldNames(ordem);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList textos;
            for (const QString& c : campos)
                textos << t.FieldByName(c).AsString();
            out << textos.join(QLatin1Char(' '));
        }
        return out;
    }
    static QStringList titulos() {
        return linhas("CTARECEB.DB", QStringLiteral("CONTROLE;DOCUMENTO"),
                      {"CONTROLE", "DOCUMENTO", "VENCTO", "VALOR", "VL_SALDO", "VL_PAGTO", "COD_PARC"});
    }
    static QStringList pagamentos() {
        return linhas("PARCRECE.DB", {}, {"CONTROLE", "DOCUMENTO", "VL_PARC", "DT_PAGTO"});
    }
    static QStringList historico() {
        return linhas("HistoPro.DB", QStringLiteral("CONTROLE;COD_PRODUTO"),
                      {"CONTROLE", "COD_PRODUTO", "TIPO", "DATA_NOTA", "NRO_NOTA", "SER_NOTA", "QUANTIDADE",
                       "VL_UNITARIO", "VL_TOTAL", "NOME_CLI"},
                      "KALMIRO");
    }
    static QStringList caixa() {
        return linhas("TBLCAIXA.DB", {},
                      {"DOCUMENTO", "DATA", "HISTORIC", "COMP_HIS", "VALOR", "CONTA", "CTRL_LCTS"},
                      "KALMIRO");
    }
    static QStringList saldos() {
        return linhas("SLDCAIXA.DB", {}, {"DT_CAIXA", "CREDITO", "DEBITO", "SALDO"}, "KALMIRO");
    }
    static QString pendente() { return win::programFolder() + QStringLiteral("/FechamentoPendente.txt"); }
};

} // namespace vendabalcaotest
