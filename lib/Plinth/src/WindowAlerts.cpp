/*
 * Present makes the host alert view host::Record's alert presenter; Withdraw clears it and resets
 * the view root, which DrawOver draws.
 */
#include "WindowAlerts.h"

#include "host/AlertView.h"
#include "host/Record.h"
#include "host/ViewRoot.h"

void WindowAlerts::Present()
{
    host::Record::setAlertPresenter(host::AlertView::present);
}

void WindowAlerts::Withdraw()
{
    host::Record::setAlertPresenter(nullptr);
    host::ViewRoot::reset();
}

void WindowAlerts::DrawOver()
{
    host::ViewRoot::draw();
}
