#pragma once
// The steps at which a child process selling on a counter screen is killed (SIGKILL, as a power cut), told by
// the emulated printer's state, and the item registration such a child drives through the screen's
// handlers.
#include "core/Auto0000.h"
#include "counter/BemaVend.h"
#include "counter/BemaVendRotinas.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/ecf/Emulador.h"

#include <QLineEdit>

#include <csignal>
#include <memory>

namespace vendabalcaotest::queda {

using Quando = ecf::ImpressoraEmulada::Momento;

// Where the child dies, told by the printer's state: before a command that changes it (antes), once the
// printer kept a command but before it printed it (guardado), or after it printed it (depois).
// `registrando`/`fechando`: the screen is registering an item or closing the coupon.
struct Momento {
    const ecf::ImpressoraEmulada& ecf;
    Quando quando;
    bool registrando;
    bool fechando;
    bool antes() const { return quando == Quando::Antes; }
    bool guardado() const { return quando == Quando::Guardado; }
    bool depois() const { return quando == Quando::Depois; }
    int itens() const { return int(ecf.itens().size()); }
    bool cupom() const { return ecf.documento() == ecf::Documento::Cupom; }
    bool pagando() const { return cupom() && ecf.fase() == ecf::Fase::Pagando; }
};

struct Etapa {
    const char* nome;
    bool (*morre)(const Momento&);
};

inline const Etapa kEtapas[] = {
    // The coupon opened on the printer, nothing of it in the tables yet; the same kept but not printed.
    {"abertura", [](const Momento& m) { return m.depois() && m.cupom() && m.itens() == 0; }},
    {"abertura_meio", [](const Momento& m) { return m.guardado() && m.cupom() && m.itens() == 0; }},
    // An item's row committed, the printer not asked yet; then the printer took it (kept, or printed too).
    {"item1_gravado", [](const Momento& m) { return m.antes() && m.registrando && m.cupom() && m.itens() == 0; }},
    {"item1_meio", [](const Momento& m) { return m.guardado() && m.registrando && m.itens() == 1; }},
    {"item1_impresso", [](const Momento& m) { return m.depois() && m.registrando && m.itens() == 1; }},
    {"item2_gravado", [](const Momento& m) { return m.antes() && m.registrando && m.cupom() && m.itens() == 1; }},
    {"item2_impresso", [](const Momento& m) { return m.depois() && m.registrando && m.itens() == 2; }},
    // A credit sale's installments committed with its header, the closing not pressed yet.
    {"parcelas", [](const Momento&) { return false; }},
    // The closing on the printer: the subtotal with its adjustment, the payment, the close; each kept, and
    // kept but not printed.
    {"subtotal",
     [](const Momento& m) {
         return m.depois() && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Totalizado;
     }},
    {"subtotal_meio",
     [](const Momento& m) {
         return m.guardado() && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Totalizado;
     }},
    {"pagamento", [](const Momento& m) { return m.depois() && m.fechando && m.pagando(); }},
    {"pagamento_meio", [](const Momento& m) { return m.guardado() && m.fechando && m.pagando(); }},
    // Everything paid, the close about to be sent: what the closing wrote before the printer's close.
    {"encerrando",
     [](const Momento& m) { return m.antes() && m.fechando && m.pagando() && m.ecf.faltaPagar().isZero(); }},
    {"fechado", [](const Momento& m) { return m.depois() && m.fechando && !m.cupom(); }},
    {"fechado_meio", [](const Momento& m) { return m.guardado() && m.fechando && !m.cupom(); }},
    // After the printer's close, the closing's own steps (the watch never stops there; the closing's hook
    // does): the cash book and receivables committed with the mark still down, the day files written.
    {"lancado", [](const Momento&) { return false; }},
    {"diario", [](const Momento&) { return false; }},
    // Paid by card: the client approved, the coupon closed and the voucher's receipt opened; no confirmation.
    {"cartao", [](const Momento& m) { return m.depois() && m.ecf.documento() == ecf::Documento::Vinculado; }},
};

inline bool pagaComCartao(const char* etapa) {
    return qstrcmp(etapa, "cartao") == 0;
}

inline const Etapa* etapaDe(const QString& nome) {
    for (const Etapa& e : kEtapas)
        if (nome == QLatin1String(e.nome)) return &e;
    return nullptr;
}

// The child's state for the watch.
inline bool g_registrando = false;
inline bool g_fechando = false;

// The child's main form over the emulated printer `libs`, the child killed at `etapa`: told by the printer's
// state, or by the closing's own step.
inline std::unique_ptr<core::TT_Inicial> PrincipalQueMorre(ecf::BibliotecasEmuladas& libs, const Etapa* etapa) {
    libs.impressora.vigia = [etapa](const ecf::ImpressoraEmulada& ecf, Quando quando) {
        if (etapa->morre({ecf, quando, g_registrando, g_fechando})) std::raise(SIGKILL);
    };
    counter::PassoDoFechamento = [etapa](const char* nome) {
        if (qstrcmp(nome, etapa->nome) == 0) std::raise(SIGKILL);
    };
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    return principal;
}

// The counter screen `tela` shown, a coupon opened by its button.
inline void AbreCupomNoFilho(counter::TVenda_balcao* tela) {
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    tela->Button2Click();
}

// On the closing page, through its handlers: customer 15, seller 12 and the form 003060 with its
// installments.
inline void APrazoPelosHandlers(counter::TVenda_balcao* tela) {
    core::T_Inicial->ClienteCadastrado = true;
    tela->Cliente1->setText(QStringLiteral("15"));
    tela->Cliente1Exit();
    tela->wwDBLCD_vendedor->setText(QStringLiteral("12"));
    tela->wwDBLCD_vendedorExit();
    tela->wwDBLCD_formapagto->setText(QStringLiteral("003060"));
    tela->wwDBLCD_formapagtoExit();
}

inline void registra(counter::TVenda_balcao* tela, const QString& codigo, const QString& quantidade) {
    tela->Edit_Produto->setText(codigo);
    tela->Edit_ProdutoExit();
    tela->EditVlrEnter();
    tela->EditVlrExit();
    tela->Edit1->setText(quantidade);
    tela->Edit1Exit();
    g_registrando = true;
    tela->Bbtn_registraClick();
    g_registrando = false;
}

} // namespace vendabalcaotest::queda
