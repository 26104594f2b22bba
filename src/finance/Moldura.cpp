/*
 * Builds the parts the finance screens have in common and keeps their hold on the shared tables.
 * The notebooks come first, since the frame lays an existing one over the window, and the
 * maintenance page they return is then filled by its stacking function. Widgets are created under
 * the screen or one of its pages, so Qt deletes them with it.
 */
#include "Moldura.h"

#include "core/Auto0000.h"
#include "platform/bde/Table.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/PageControl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace finance {

void TelaDeCadastro::contaUso(const std::vector<bde::Table*>& tabelas) {
    for (bde::Table* t : tabelas)
        core::AbreUso(t);
    // Set only after the whole list was taken. It is a flag and not a count, so each taking needs
    // its own return, with the same tables.
    m_aberta = true;
}

void TelaDeCadastro::descontaUso(const std::vector<bde::Table*>& tabelas) {
    // Closing a screen that was never shown, or closing it twice, lowers no counter.
    if (!m_aberta) return;
    for (bde::Table* t : tabelas)
        core::FechaUso(t);
    m_aberta = false;
}

QPushButton* botaoTela(QWidget* pai, const char* objeto, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(objeto));
    // In a dialog Qt makes push buttons automatic defaults, and Enter typed in a box could then
    // press one.
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

Moldura montaMoldura(QWidget* tela, QWidget* abas, const char* objetoAjuda, const QString& textoAjuda,
                     const char* objetoSair, int helpContext) {
    Moldura m;
    m.sair = botaoTela(tela, objetoSair, QStringLiteral("&Sair"), QStringLiteral("Retorna a Tela Anterior"));
    // The help file is not part of the program: the button holds the screen's context only.
    m.ajuda = botaoTela(tela, objetoAjuda, textoAjuda, QStringLiteral("Auxílio ao Usuário"));
    m.ajuda->setProperty("HelpContext", helpContext);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(m.ajuda);
    baixo->addWidget(m.sair);
    auto* tudo = new QVBoxLayout(tela);
    tudo->setContentsMargins(4, 4, 4, 4);
    tudo->addWidget(abas, 1);
    tudo->addLayout(baixo);
    m.atualiza = new QTimer(tela);
    m.atualiza->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds. The timer is not started here, so nothing is read again until the screen
    // starts it.
    m.atualiza->setInterval(15000);
    return m;
}

QWidget* montaCadernos(QWidget* tela, vcl::TPageControl*& superior, vcl::TPageControl*& inferior,
                       const std::function<void(QWidget*)>& acesso,
                       const std::vector<PaginaDoCaderno>& paginas) {
    superior = new vcl::TPageControl(tela);
    superior->setObjectName(QStringLiteral("AbaSuperior"));
    // `superior` is already set when `acesso` runs, but `inferior` is not: the access page's
    // builder must not use the lower notebook.
    acesso(superior->AddPage(QStringLiteral("&Acesso")));
    QWidget* manutencao = superior->AddPage(QStringLiteral("&Manutenção"));
    inferior = new vcl::TPageControl(manutencao);
    inferior->setObjectName(QStringLiteral("AbaInferior"));
    for (const auto& [titulo, monta] : paginas)
        monta(inferior->AddPage(titulo));
    return manutencao;
}

void montaBusca(QWidget* pagina, bde::DataSource* fonte, vcl::TwwKeyCombo*& ordem,
                vcl::TwwIncrementalSearch*& busca) {
    ordem = new vcl::TwwKeyCombo(pagina);
    ordem->setObjectName(QStringLiteral("wwKeyCombo1"));
    ordem->SetDataSource(fonte);
    busca = new vcl::TwwIncrementalSearch(pagina);
    busca->setObjectName(QStringLiteral("wwIncrS1"));
    busca->SetDataSource(fonte);
    busca->SetCharCase(vcl::ecUpperCase);
    // The capture copies the pointer itself, so the handler does not depend on the caller's
    // variable after this function returns.
    ordem->OnChange = [busca] {
        busca->Search();
        busca->setFocus();
    };
}

void empilhaManutencao(QWidget* manutencao, QWidget* abaInferior, QLayout* botoes) {
    // The page must not have a layout yet, as Qt refuses a second one.
    auto* v = new QVBoxLayout(manutencao);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(abaInferior, 1);
    v->addLayout(botoes);
}

void renovaParada(bde::Table* t) {
    // Browse means no row is being edited or inserted, so the timer does not disturb what is being
    // typed.
    if (t && t->Active() && t->State() == bde::DataSetState::Browse) t->Refresh();
}

void refiltra(bde::Table& t, const QString& filtro) {
    // The filter is changed while the table is closed, and the table ends open even if it was
    // closed before. An empty text also switches filtering off, which brings back every row.
    t.Close();
    t.SetFilter(filtro);
    t.SetFiltered(!filtro.isEmpty());
    t.Open();
}

} // namespace finance
