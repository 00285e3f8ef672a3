// The drawing, client root, login and friends fixtures, built into this program as well.
#include "online/kivra_draw/DrawFixture.cpp"
#include "online/kivra_friends/FriendsFixture.cpp"
#include "online/kivra_login/LoginFixture.cpp"
#include "online/kivra_root/RootFixture.cpp"
