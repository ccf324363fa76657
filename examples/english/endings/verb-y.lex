# Verbs that end in a consonant and y, which becomes i before -es and -ed: cry,
# cries, cried, cried, crying.
y<V><Inf>	y
y<V><3sg>	ies
y<V><Past>	ied
y<V><PastPart>	ied
y<V><PresPart>	ying
