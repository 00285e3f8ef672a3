// The drawing, client root and login fixtures, built into this program as well.
#include "online/kivra_draw/DrawFixture.cpp"
#include "online/kivra_login/LoginFixture.cpp"
#include "online/kivra_root/RootFixture.cpp"
