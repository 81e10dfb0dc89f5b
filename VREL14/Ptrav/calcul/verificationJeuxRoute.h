// The check of the road sets that work profiles read back carry.
#pragma once

class listeProfils;
class messagesCalcul;

// verifierParamsPtravRoute on every road set of every profile of the list, each named by its
// profile and identifier; the number of values replaced.
int verifierJeuxRouteProfils(listeProfils& profils, messagesCalcul& messages);
